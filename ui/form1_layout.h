// The fixed layout of the window form1: every control as one row of data.
// Positions are in twips (1/1440 inch), 15 to the pixel at 96 DPI; the
// window converts them to device-independent pixels.
#pragma once

#include "pitwell/engine.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <array>
#include <cstddef>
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
// The same picture drawn at twice the size, for display scaling above 100 %.
inline constexpr const char* kBackground2xResource = ":/pitwell/background@2x.jpg";

// The box each design input is typed into, in the order the inputs are read.
struct InputBox {
    Quantity quantity;
    const char* box;
};

inline constexpr std::array<InputBox, kInputCount> kInputBoxes = {{
    {Quantity::PitLength, "Text1"},
    {Quantity::PitWidth, "Text2"},
    {Quantity::Permeability, "Text3"},
    {Quantity::Drawdown, "Text4"},
    {Quantity::FilterLength, "Text5"},
    {Quantity::WellDiameter, "Text6"},
    {Quantity::SettlingLength, "Text7"},
    {Quantity::WaterTableDepth, "Text13"},
    {Quantity::AquiferThickness, "Text14"},
}};

constexpr bool InputBoxesFollowTheInputs()
{
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (kInputBoxes[i].quantity != InputQuantities()[i].quantity)
            return false;
    }
    return true;
}
static_assert(InputBoxesFollowTheInputs(), "one box per input, in the order the engine lists the inputs");

// The box each result is written into, in the order they are written.
struct ResultBox {
    double DesignResults::*field;
    const char* box;
};

inline constexpr std::array<ResultBox, 5> kResultBoxes = {{
    {&DesignResults::TotalInflow, "Text8"},
    {&DesignResults::WellCapacity, "Text9"},
    {&DesignResults::WellCount, "Text10"},
    {&DesignResults::WellDepth, "Text11"},
    {&DesignResults::WellSpacing, "Text12"},
}};

// All 46 controls, each container's children bottom of the stack first.
std::span<const ControlSpec> Controls();

// The notes text, joined from its segments with every blank kept.
QString NotesText();

int TwipsToPixels(int twips);
QRect PixelRect(const ControlSpec& spec);

QFont DefaultFont();
QFont FontOfPixels(int pixels);

}  // namespace pitwell::ui
