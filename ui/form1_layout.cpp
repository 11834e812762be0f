/*
 * Holds the window's controls as a table fixed at compile time and turns its values into what Qt
 * widgets take: pixel rectangles, fonts and the notes text. The texts of inputs, results and well
 * types are drawn from the vocabulary, while the remaining captions are literals in the rows. A
 * reader of the table takes a row from Controls(), passes it to PixelRect for its geometry and its
 * fontPixels to FontOfPixels. No widget is created here and no state changes, so the order of the
 * calls does not matter; the order of the rows does.
 */
#include "form1_layout.h"

#include "vocabulary.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace pitwell::ui {
namespace {

using enum ControlKind;

// The captions of the inputs', the results' and the well types' controls.
constexpr const char* Input(Quantity input)
{
    // Evaluated while the constexpr table is built, so the caption must itself be a compile-time
    // constant. The row keeps only the pointer, not a copy of the text.
    return vocabulary::InputNameOf(input).caption;
}

constexpr const char* Result(Quantity result)
{
    return vocabulary::ResultNameOf(result).caption;
}

constexpr const char* Type(WellType type)
{
    // An option button shows the type's name itself, so a changed name in the vocabulary also
    // changes the button.
    return vocabulary::WellTypeNameOf(type).name;
}

// Each container's labels lie beneath its other controls; on the window the
// stack runs, bottom to top, notes label, Command1, Frame1, Command2, Frame2,
// Command5, Frame3. Rows are in that order: a later row lies above.
// clang-format off
constexpr std::array kControls = std::to_array<ControlSpec>({
    {"Label12", Label, nullptr, nullptr, 2520, 600, 2295, 3255, 26},
    {"Command1", Button, nullptr, "开始计算", 4800, 4200, 975, 295, 0},
    {"Frame1", Frame, nullptr, "请选择管井类型", 120, 480, 2055, 3255, 1},
    {"Option1", Option, "Frame1", Type(WellType::UnconfinedIncomplete), 240, 720, 1695, 255, 3},
    {"Option2", Option, "Frame1", Type(WellType::UnconfinedComplete), 240, 1320, 1695, 255, 4},
    {"Option3", Option, "Frame1", Type(WellType::ConfinedIncomplete), 240, 1920, 1695, 255, 5},
    {"Option4", Option, "Frame1", Type(WellType::ConfinedComplete), 240, 2520, 1695, 255, 6},
    {"Command2", Button, nullptr, "退出", 6480, 4200, 855, 295, 2},
    {"Frame2", Frame, nullptr, "请输入以下参数", 5160, 0, 3255, 4215, 7},
    {"Label3", Label, "Frame2", Input(Quantity::PitLength), 240, 480, 855, 255, 15, "Text1"},
    {"Label4", Label, "Frame2", Input(Quantity::PitWidth), 240, 840, 855, 255, 16, "Text2"},
    {"Label5", Label, "Frame2", Input(Quantity::Permeability), 240, 1200, 855, 255, 17, "Text3"},
    {"Label6", Label, "Frame2", Input(Quantity::Drawdown), 240, 1560, 855, 255, 18, "Text4"},
    {"Label7", Label, "Frame2", Input(Quantity::FilterLength), 240, 1920, 855, 255, 19, "Text5"},
    {"Label8", Label, "Frame2", Input(Quantity::WellDiameter), 240, 2280, 615, 255, 20, "Text6"},
    {"Label10", Label, "Frame2", "0.3-0.5", 2400, 2280, 615, 255, 24, nullptr, kSmallFontPixels},
    {"Label9", Label, "Frame2", Input(Quantity::SettlingLength), 240, 2640, 975, 255, 21, "Text7"},
    {"Label11", Label, "Frame2", "2-6", 2520, 2640, 495, 135, 25, nullptr, kSmallFontPixels},
    {"Label1", Label, "Frame2", Input(Quantity::WaterTableDepth), 120, 3000, 1095, 375, 41, "Text13"},
    {"Label2", Label, "Frame2", Input(Quantity::AquiferThickness), 120, 3360, 1095, 255, 43, "Text14"},
    {"Text1", TextBox, "Frame2", nullptr, 1560, 480, 735, 270, 8},
    {"Text2", TextBox, "Frame2", nullptr, 1560, 840, 735, 270, 9},
    {"Text3", TextBox, "Frame2", nullptr, 1560, 1200, 735, 270, 10},
    {"Text4", TextBox, "Frame2", nullptr, 1560, 1560, 735, 270, 11},
    {"Text5", TextBox, "Frame2", nullptr, 1560, 1920, 735, 270, 12},
    {"Text6", TextBox, "Frame2", nullptr, 1560, 2280, 735, 270, 13},
    {"Text7", TextBox, "Frame2", nullptr, 1560, 2640, 735, 270, 14},
    {"Text13", TextBox, "Frame2", nullptr, 1560, 3000, 735, 270, 42},
    {"Text14", TextBox, "Frame2", nullptr, 1560, 3360, 735, 270, 44},
    {"Command8", Button, "Frame2", "重选井型", 240, 3720, 855, 255, 45},
    {"Command3", Button, "Frame2", "注意事项!", 1200, 3720, 975, 255, 22},
    {"Command4", Button, "Frame2", "进行计算", 2280, 3720, 855, 255, 23},
    {"Command5", Button, nullptr, "继续", 3120, 4080, 855, 300, 27},
    {"Frame3", Frame, nullptr, "计算成果", 120, 120, 2535, 3975, 28},
    {"Label13", Label, "Frame3", Result(Quantity::TotalInflow), 240, 360, 1095, 255, 29, "Text8"},
    {"Label14", Label, "Frame3", Result(Quantity::WellCapacity), 240, 840, 1095, 255, 31, "Text9"},
    {"Label15", Label, "Frame3", Result(Quantity::WellCount), 240, 1320, 735, 255, 33, "Text10"},
    {"Label16", Label, "Frame3", Result(Quantity::WellDepth), 240, 1800, 855, 255, 35, "Text11"},
    {"Label17", Label, "Frame3", Result(Quantity::WellSpacing), 240, 2280, 615, 255, 37, "Text12"},
    {"Text8", TextBox, "Frame3", nullptr, 1440, 360, 735, 270, 30},
    {"Text9", TextBox, "Frame3", nullptr, 1440, 840, 735, 270, 32},
    {"Text10", TextBox, "Frame3", nullptr, 1440, 1320, 735, 270, 34},
    {"Text11", TextBox, "Frame3", nullptr, 1440, 1800, 735, 270, 36},
    {"Text12", TextBox, "Frame3", nullptr, 1440, 2280, 735, 270, 38},
    {"Command6", Button, "Frame3", "重新计算", 240, 3240, 975, 255, 39},
    {"Command7", Button, "Frame3", "离开", 1560, 3240, 735, 255, 40},
});
// clang-format on
static_assert(kControls.size() == 46);

// The notes text has no line breaks of its own: runs of blanks fill out the
// lines of the 153-pixel label so that each note starts a line.
constexpr std::array kNotesSegments = {
    "        ",
    "用户必读：",
    "        ",
    "1、基坑长、宽度应该是以管井围护范围内的边界为准；",
    " ",
    "2、渗透系数单位应为m/d；3、水位降深应为现状地下水水位与期望降低到的地下水位高程之差；",
    "            ",
    "4、滤管长度可根据经验选择一般不应小于2米；",
    "      ",
    "5、管径及沉淀管长度需在规定范围内选取。",
    "            ",
    "6、对于基坑长宽比大于5的情况，最好先将其分为几个较小的基坑，且满足长宽比小于5。",
};

}  // namespace

// Rows must be taken in order to keep the stacking. A frame's row comes before those of its
// children, so a container can be looked up by name as soon as a child needs it. A label's buddy,
// however, comes later (Label3 precedes Text1), so buddies can be linked only once all rows have
// been handled.
std::span<const ControlSpec> Controls()
{
    // The span refers to a constant of static lifetime and stays valid for the whole run.
    return kControls;
}

QString NotesText()
{
    QString text;
    // Segments are joined without trimming, since the blanks do the line breaking. At 12 pixels
    // the opening takes 8 blanks, 5 full-width characters and 8 blanks, 48 + 60 + 48 = 156 pixels,
    // more than the label's 153, so note 1 starts on a new line. Each segment is decoded alone and
    // must therefore hold whole UTF-8 characters.
    for (const char* segment : kNotesSegments)
        text += QString::fromUtf8(segment);
    return text;
}

int TwipsToPixels(int twips)
{
    // Dividing as double lets lround round to the nearest pixel: the 295 twips of Command1's
    // height give 19.67 and so 20, where integer division would give 19.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

// The position stays relative to the row's container; no frame offset is added. Command1 becomes
// 320, 280, 65, 20.
QRect PixelRect(const ControlSpec& spec)
{
    return {TwipsToPixels(spec.left), TwipsToPixels(spec.top), TwipsToPixels(spec.width),
            TwipsToPixels(spec.height)};
}

// SimSun first; AR PL UMing has its metrics at 12 px (full-width 12, half-width
// 6, line 12), which the label sizes and the notes' line structure rely on.
QFont FontOfPixels(int pixels)
{
    // Qt needs its application object to exist before a font is made, so this cannot serve to
    // initialise a global.
    QFont font;
    font.setFamilies(vocabulary::WindowFonts());
    // A size in pixels, not points, keeps the text in step with the pixel rectangles whatever the
    // screen's DPI.
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    // Guides Qt's substitution only when none of the listed families is installed.
    font.setStyleHint(QFont::Serif);
    return font;
}

// The same size a row gets when it names none, so such controls match a window that uses this
// font.
QFont DefaultFont()
{
    return FontOfPixels(kDefaultFontPixels);
}

}  // namespace pitwell::ui
