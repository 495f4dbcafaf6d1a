/*
 * Checks that a package signature is accepted only for the exact package bytes, signature and
 * public key that belong together. A fixed key, signature and package form the one good
 * combination, and a table of cases alters it. The signature is turned from hexadecimal text into
 * raw bytes once, while the key stays text, because verify takes them in those forms. One
 * parameterized test runs each row and compares the answer with the expected one.
 */
#include <string>

#include <gtest/gtest.h>

#include "Common/PackageSignature.h"

namespace {

// Made with the openssl commands the README gives a resource server: a fresh Ed25519 key,
// its public half as hexadecimal digits, and "openssl pkeyutl -sign -rawin" over the package.
const char kPublicKey[] = "fd2565d3ba11aad5923ad3529eb34e2afa76196de853690b5ba31fc5d29859aa";
const char kSignatureHex[] = "121955ac8e504b15413ec187d4dcf33644b4938e59a08e56f6112a3bbb18fd8302297da9a887e7278a6c2dd08cc75d0e59da811bb1a1d609635e73a20716da00";
const char kPackage[] = "a package";

// Reads two digits at a time, so "1219" becomes the bytes 0x12 and 0x19. An odd last digit is
// dropped, and std::stoi throws if a pair does not start with a hexadecimal digit.
std::string bytesOf(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The label becomes the test's name, so it must be unique and hold only letters and digits.
struct SignatureCase
{
    const char* label;
    std::string package;
    std::string signature;
    std::string key;
    bool holds;
};

class PackageSignatureTest : public ::testing::TestWithParam<SignatureCase>
{
};

TEST_P(PackageSignatureTest, HoldsOnlyForTheSignedBytesAndTheirKey)
{
    const SignatureCase& row = GetParam();
    EXPECT_EQ(row.holds, PackageSignature::verify(row.package, row.signature, row.key));
}

// Takes a copy, so the good value stays intact for other rows. Flipping the lowest bit at index 1
// of the key text turns 'd' into 'e', still a hexadecimal digit: that row tests a well-formed but
// different key.
std::string flipped(std::string bytes, size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    return bytes;
}

const std::string kSignature = bytesOf(kSignatureHex);

// Each failing row changes one input of the first row, so a wrong answer points at that input.
INSTANTIATE_TEST_SUITE_P(
    Signatures, PackageSignatureTest,
    ::testing::Values(SignatureCase{"Signed", kPackage, kSignature, kPublicKey, true},
                      SignatureCase{"UpperCaseKey", kPackage, kSignature,
                                    "FD2565D3BA11AAD5923AD3529EB34E2AFA76196DE853690B5BA31FC5D29859AA", true},
                      SignatureCase{"OtherPackage", "a packagf", kSignature, kPublicKey, false},
                      SignatureCase{"PackageWithMore", std::string(kPackage) + "\n", kSignature, kPublicKey, false},
                      SignatureCase{"FlippedSignatureBit", kPackage, flipped(kSignature, 40), kPublicKey, false},
                      SignatureCase{"SignatureCutShort", kPackage, kSignature.substr(0, 63), kPublicKey, false},
                      SignatureCase{"OtherKey", kPackage, kSignature, flipped(kPublicKey, 1), false},
                      SignatureCase{"KeyNotHex", kPackage, kSignature, std::string(64, 'g'), false},
                      SignatureCase{"KeyCutShort", kPackage, kSignature, std::string(kPublicKey).substr(0, 62), false},
                      SignatureCase{"NoKey", kPackage, kSignature, "", false}),
    [](const ::testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.label); });

} // namespace
