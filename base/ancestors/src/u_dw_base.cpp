// The data-window control base and the free-form control on which Enter
// moves like Tab.
#include "base/u_dw_base.h"

#include "runtime/ui/keys.h"

namespace base {

// ---- u_dw_base ----------------------------------------------------------------------

u_dw_base::u_dw_base(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::dw::DataWindow(parent, name, className)
{
    Resize(686, 392);
    setTitle(QStringLiteral("none"));
    setLiveScroll(true);
    setBorder(rt::dw::DwBorder::Lowered);
    // Every key pressed in the control, for descendants and owners; the
    // event itself answers nothing, so the key goes on to the data window.
    declare(QStringLiteral("ue_key"));
    setKeyDownEvent(QStringLiteral("ue_key"));
}

// ---- u_dw_free ----------------------------------------------------------------------

u_dw_free::u_dw_free(rt::PowerObject* parent, const QString& name, const QString& className)
    : u_dw_base(parent, name, className)
{
    setEnterEvent(QStringLiteral("ue_keyenter"));
    on(QStringLiteral("ue_keyenter"), [this]() -> long {
        SendKeyDown(rt::Key::Tab, 0);
        return 1;
    });
}

} // namespace base
