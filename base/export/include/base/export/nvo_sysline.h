#pragma once
// The caption line: a data-window control that shows a caption followed by
// a line that starts just behind it (data object d_sysline_view: the caption
// in the text columns stext1 and stext2, the lines l_1 and l_2). Without a
// caption of its own it shows the application name (gvar->gs_appname).
//
// The properties are read once, by the constructor event (when the window
// that holds the control opens); set them before.
#include "runtime/dw/datawindow.h"

#include <QString>

namespace base {

class nvo_sysline : public rt::dw::DataWindow {
    Q_OBJECT
public:
    explicit nvo_sysline(rt::PowerObject* parent, const QString& name = {},
                         const QString& className = QStringLiteral("nvo_sysline"));

    QString ls_text;          // the caption
    int textvisible = 1;      // 1 shows the caption, 0 hides it
    int customtextcolor = 0;  // 1: the texts take text1color and text2color
    int custompencolor = 0;   // 1: the lines take pen1color and pen2color
    long pen1color = 0;
    long pen2color = 0;
    long text1color = 0;
    long text2color = 0;

    // Sets the caption (as given: neither trimmed nor replaced when empty),
    // sizes both texts to it and moves both lines behind it.
    void of_settext(const QString& s_text);
    // The background colour of the data object; true.
    bool of_setcolor(long ll_color);

private:
    void constructor();
    void modify(const QString& attribute, long long value);
    void writeCaption();
    void placeLines(int width);
};

} // namespace base
