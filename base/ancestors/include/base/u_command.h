#pragma once
// The basic controls that windows place instead of the runtime's plain
// ones, each adding one bit of keyboard or colour behaviour:
//
//   u_command, u_button  command buttons that Enter clicks (two names for
//                        one class)
//   u_tv                 a tree view whose background is the list colour
//                        of the global state object
//   u_rowpointer         a picture of a current-row pointer
#include "runtime/ui/controls.h"
#include "runtime/ui/treeview.h"

namespace base {

// A command button that Enter clicks. The key-down notification raises
// ue_keyenter (key code, keyflags), which owners may extend; for Enter it
// triggers the button's clicked event before the key handling ends, once,
// and the key goes no further (no default button of the dialog is clicked
// as well). Default look: 265 x 100, "宋体" 9 points, text "none".
class u_command : public rt::CommandButton {
    Q_OBJECT
public:
    explicit u_command(rt::PowerObject* parent, const QString& name = {},
                       const QString& className = QStringLiteral("u_command"));

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class u_button : public u_command {
    Q_OBJECT
public:
    explicit u_button(rt::PowerObject* parent, const QString& name = {},
                      const QString& className = QStringLiteral("u_button"));
};

// A tree view that takes, when it is constructed, the background colour
// held as decimal text in gvar->gs_backcolor_list (a later change does not
// reach it). Default look: 480 x 300, "宋体" 9 points, window-text colour,
// lowered border.
class u_tv : public rt::TreeView {
    Q_OBJECT
public:
    explicit u_tv(rt::PowerObject* parent, const QString& name = {},
                  const QString& className = QStringLiteral("u_tv"));
};

// A small picture that points at a row ("Custom035!"), 80 x 80.
class u_rowpointer : public rt::Picture {
    Q_OBJECT
public:
    explicit u_rowpointer(rt::PowerObject* parent, const QString& name = {},
                          const QString& className = QStringLiteral("u_rowpointer"));
};

} // namespace base
