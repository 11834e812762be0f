// 设计验算…: the check of the calculation the results panel shows, from the
// texts it was made of, whatever the boxes hold since. The check and its
// dialog are the check module's.
#include "check_dialog.h"
#include "form1.h"

namespace pitwell::ui {

void Form1::CheckAction_Triggered()
{
    if (!calculated_)
        return;
    check::OpenCheckDialog(*calculated_, this);
}

}  // namespace pitwell::ui
