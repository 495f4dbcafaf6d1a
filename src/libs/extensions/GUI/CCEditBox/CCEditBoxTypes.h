/*
 * Defines the choices an edit box offers for its keyboard's return key, the kind of input and the
 * treatment of typed characters.
 */
#ifndef EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXTYPES_H
#define EXTENSIONS_GUI_CCEDITBOX_CCEDITBOXTYPES_H

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

enum KeyboardReturnType
{
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo,
};

enum EditBoxInputMode
{
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine,
};

enum EditBoxInputFlag
{
    /* Password is the zero value, so a zero-initialised flag would show bullets instead of the
       text. */
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters,
};

NS_CC_EXT_END

#endif
