// Editor files (scenes, layouts, timelines) as text for the JSON dictionary the readers ask
// their questions of. The text comes first; after a zero byte, keys to ask besides the
// readers' common ones, one after another zero byte each. Every question is asked of every
// key, through sub-dictionaries and array items a few levels down: answers are the file's
// or the defaults, never a crash, and indices outside an array give nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Editor/Json/CSJsonDictionary.h"
#include "FuzzInput.h"

namespace {

const int kMaxDepth = 4;
// Dictionaries visited per input: nesting multiplies the questions, the inputs must stay quick.
const int kMaxVisits = 500;
int s_visitsLeft = 0;
// A sample of items from each array: its ends and the places just outside them.
const int kSampledItems = 2;
const char* const kCommonKeys[] = {"", "name", "classname", "children", "options", "components",
                                   "widgetTree", "animation", "actionlist", "frames", "x", "tag"};

void walk(const cs::CSJsonDictionary& dictionary, const std::vector<std::string>& keys, int depth);

void askArray(const cs::CSJsonDictionary& dictionary, const char* key, const std::vector<std::string>& keys,
              int depth)
{
    const int count = dictionary.getArrayItemCount(key);
    if (count < 0 || dictionary.getStringValueFromArray(key, -1) || dictionary.getStringValueFromArray(key, count)
        || std::unique_ptr<cs::CSJsonDictionary>(dictionary.getSubItemFromArray(key, count)))
    {
        std::abort();
    }
    for (int i = 0; i < count && i < kSampledItems; ++i)
    {
        for (const int index : {i, count - 1 - i})
        {
            const char* text = dictionary.getStringValueFromArray(key, index);
            std::string(text ? text : "");
            std::unique_ptr<cs::CSJsonDictionary> item(dictionary.getSubItemFromArray(key, index));
            if (item)
            {
                walk(*item, keys, depth + 1);
            }
        }
    }
}

void walk(const cs::CSJsonDictionary& dictionary, const std::vector<std::string>& keys, int depth)
{
    if (depth > kMaxDepth || s_visitsLeft <= 0)
    {
        return;
    }
    --s_visitsLeft;
    dictionary.isObject();
    for (const std::string& name : keys)
    {
        const char* key = name.c_str();
        const bool present = dictionary.isKeyValidate(key);
        dictionary.getItemIntValue(key, 0);
        dictionary.getItemFloatValue(key, 0.0);
        dictionary.getItemBoolvalue(key, false);
        const char* text = dictionary.getItemStringValue(key);
        if (!present && (text || dictionary.getItemIntValue(key, 7) != 7))
        {
            std::abort();
        }
        std::string(text ? text : "");
        askArray(dictionary, key, keys, depth);
        std::unique_ptr<cs::CSJsonDictionary> sub(dictionary.getSubDictionary(key));
        if (sub)
        {
            walk(*sub, keys, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts = fuzzkit::splitAtZeros(data, size);
    const std::string text = parts.front();
    std::vector<std::string> keys(parts.begin() + 1, parts.end());
    keys.insert(keys.end(), std::begin(kCommonKeys), std::end(kCommonKeys));
    cs::CSJsonDictionary dictionary;
    dictionary.initWithDescription(text.data(), text.size());
    s_visitsLeft = kMaxVisits;
    walk(dictionary, keys, 0);
    return 0;
}
