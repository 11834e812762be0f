// The window's screens: which of the controls that come and go each one
// shows, and the one function that puts a screen up. The handlers say only
// which screen comes next.
#include "form1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>

namespace pitwell::ui {
namespace {

// What a screen shows of the controls that come and go; every other
// control lies on one of these panels or always shows.
struct ScreenView {
    bool types;       // Frame1, the well-type panel
    bool start;       // Command1, 开始计算
    bool parameters;  // Frame2, the parameter panel
    bool notes;       // Label12 and Command5, the notes and 继续
    bool results;     // Frame3, the results panel
};

// In the order of ScreenState. The start button stays beside the well
// types until the first type is chosen, and never returns.
// clang-format off
constexpr std::array<ScreenView, 6> kScreenViews = {{
    // types, start, parameters, notes, results
    {false, true,  false, false, false},  // Welcome
    {true,  true,  false, false, false},  // TypeSelection
    {false, false, true,  false, false},  // ParameterEntry
    {false, false, false, true,  false},  // Notes
    {false, false, false, false, true},   // Results
    {true,  false, false, false, false},  // TypeReselection
}};
// clang-format on
static_assert(kScreenViews.size() == static_cast<std::size_t>(ScreenState::TypeReselection) + 1);

}  // namespace

std::array<std::pair<QWidget*, bool>, 6> Form1::ScreenControls(ScreenState screen) const
{
    const ScreenView& view = kScreenViews[static_cast<std::size_t>(screen)];
    return {{{Frame1, view.types},
             {Command1, view.start},
             {Frame2, view.parameters},
             {Label12, view.notes},
             {Command5, view.notes},
             {Frame3, view.results}}};
}

// The controls of the new screen show before those of the old one hide:
// a focus that leaves with a hidden control passes on as Tab takes it, to
// the screen that comes (from a well type to 基坑长度, its text selected,
// as a typed value then replaces it).
void Form1::ShowScreen(ScreenState screen)
{
    screen_ = screen;
    const auto controls = ScreenControls(screen);
    for (const auto& [control, shown] : controls) {
        if (shown && control->isHidden())
            control->show();
    }
    for (const auto& [control, shown] : controls) {
        if (!shown && !control->isHidden())
            control->hide();
    }
}

std::optional<ScreenState> Form1::Screen() const
{
    for (std::size_t i = 0; i < kScreenViews.size(); ++i) {
        const auto screen = static_cast<ScreenState>(i);
        const auto controls = ScreenControls(screen);
        if (std::all_of(controls.begin(), controls.end(),
                        [](const auto& control) { return control.first->isHidden() != control.second; }))
            return screen;
    }
    return std::nullopt;
}

}  // namespace pitwell::ui
