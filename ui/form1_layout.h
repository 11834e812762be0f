// The fixed layout of the window form1: every control as one row of data.
// Positions are in twips (1/1440 inch), as the layout was drawn; the window
// converts them to device-independent pixels at 15 twips to the pixel.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <span>

namespace pitwell::ui {

inline constexpr int kDefaultFontPixels = 12;  // 9 pt at 96 DPI
inline constexpr int kSmallFontPixels = 10;    // 7.5 pt at 96 DPI, the range hints

enum class ControlKind { Frame, Label, TextBox, Button, Option };

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* container;  // nullptr: placed directly on the window
    const char* caption;    // UTF-8; nullptr for text boxes and the notes label
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    const char* buddy = nullptr;  // the text box a label names
    int fontPixels = kDefaultFontPixels;
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidthTwips = 8850;
inline constexpr int kClientHeightTwips = 4575;
inline constexpr QColor kTeal{0, 128, 128};

inline constexpr const char* kWindowName = "form1";
inline constexpr const char* kWindowCaption = "欢迎使用";
inline constexpr const char* kBackgroundResource = ":/pitwell/background.jpg";

// All 46 controls, each container's children bottom of the stack first.
std::span<const ControlSpec> Controls();

// The notes text, joined from its segments with every blank kept.
QString NotesText();

int TwipsToPixels(int twips);
QRect PixelRect(const ControlSpec& spec);

QFont DefaultFont();
QFont FontOfPixels(int pixels);

}  // namespace pitwell::ui
