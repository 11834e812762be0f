// 设计验算…: the check of the calculation the results panel shows, from the
// texts it was made of, whatever the boxes hold since, with the check's
// settings as the window keeps them. The settings changed in the dialog
// come back to the window at once, so that they stay with the design when
// the dialog closes and are saved with it. The check and its dialog are
// the check module's.
#include "check_dialog.h"
#include "form1.h"

namespace pitwell::ui {

void Form1::CheckAction_Triggered()
{
    if (!calculated_)
        return;
    check::CheckDialog* dialog = check::OpenCheckDialog(SheetDesign(), this);
    connect(dialog, &check::CheckDialog::SettingsChanged, this, &Form1::SetCheckSettings);
}

}  // namespace pitwell::ui
