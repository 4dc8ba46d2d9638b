#pragma once
// The centred dialog ancestor: a modal dialog that centres itself on the
// screen when it opens and then triggers ue_postopen, where a descendant
// does the work that needs the dialog in place; Esc closes it; wf_help
// shows a topic of the program's help file for one of its controls.
#include "base/winapi.h"

#include "runtime/ui/window.h"

#include <QString>

#include <cstdint>

namespace rt {
class PowerObject;
}

namespace base {

class w_center : public rt::Window {
    Q_OBJECT
public:
    explicit w_center(const QString& className = QStringLiteral("w_center"));

    std::uint16_t help_contextpopup = 8;   // HELP_CONTEXTPOPUP
    bool ib_escexit = false;               // kept for descendants; Esc closes the dialog whatever it holds

    // The help call: the program's help engine (base::win::WinHelp).
    static bool winhelp(std::int32_t hwnd, QString& shelp, std::uint16_t ucommand, std::uint32_t dwdata);
    // Shows topic dwdata of helpfile for obj, a window or a control: true
    // when it was shown; false (after saying so) when the file or the
    // topic is not there, and false without a word for a null obj. Any
    // other kind of object raises the runtime's conversion error.
    bool wf_help(rt::PowerObject* obj, const QString& helpfile, std::uint32_t dwdata);
    // Centres the dialog on the screen (the rule of w_master's
    // wf_move_center); 1, or -1 when there is no screen to centre on.
    int wf_center();
    void wf_setescexit(bool val) { ib_escexit = val; }
};

} // namespace base
