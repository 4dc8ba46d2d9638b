/*
 * Lets the user search a read-only list and pick one row, whose code column is returned to the
 * opener. The list is read once on opening and again on each press of the search button, both
 * through wf_search. Closing with cb_close passes no code back.
 */
#include "vehicles/archive/w_response_cardinfo.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

namespace vehicles {

w_response_cardinfo::w_response_cardinfo() : base::w_response(QStringLiteral("w_response_cardinfo"))
{
    setTitle(QStringLiteral("卡片信息"));
    setIcon(QStringLiteral("AppIcon!"));
    setBackColor(67108864);
    Resize(2300, 1500);

    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("卡号/车牌"));
    st_1->setBackColor(67108864);
    st_1->Move(37, 52);
    st_1->Resize(300, 72);
    sle_1 = new rt::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->Move(346, 36);
    sle_1->Resize(640, 92);
    sle_1->setLimit(50);
    sle_1->setTabOrder(10);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(1023, 32);
    cb_1->Resize(320, 100);
    // As the default button, it runs the search when Enter is pressed in the text field.
    cb_1->setDefault(true);
    cb_1->setTabOrder(20);

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->Move(27, 164);
    dw_1->Resize(2230, 1060);
    dw_1->setVScrollBar(true);
    dw_1->setHScrollBar(true);
    dw_1->setTabOrder(30);
    dw_1->DataObject(QStringLiteral("dw_response_cardinfo"));
    dw_1->Modify(QStringLiteral("datawindow.readonly=yes"));

    cb_ok = new rt::CommandButton(this, QStringLiteral("cb_ok"));
    cb_ok->setText(QStringLiteral("确定"));
    cb_ok->Move(1580, 1260);
    cb_ok->Resize(320, 100);
    cb_ok->setTabOrder(35);
    cb_close = new rt::CommandButton(this, QStringLiteral("cb_close"));
    cb_close->setText(QStringLiteral("关闭"));
    cb_close->Move(1937, 1260);
    cb_close->Resize(320, 100);
    cb_close->setTabOrder(40);

    // The transaction must be set before the first search, because Retrieve needs it.
    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        wf_search();
    });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
    cb_close->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    // The row is checked against the list before it is read, so confirming with an empty list or
    // no current row leaves the window open.
    wf_choose_by(dw_1, cb_ok, [this](long row) {
        if (row >= 1 && row <= dw_1->RowCount())
            rt::CloseWithReturn(this, rt::Parm(dw_1->GetItemString(row, QStringLiteral("code"))));
    });
}

// Blanks around the text are dropped and the rest may match anywhere: " A12 " becomes "%A12%".
// Empty or blank input leaves the pattern at "%", as on opening. The result of Retrieve is passed
// on unchanged.
long w_response_cardinfo::wf_search()
{
    const QString part = sle_1->text().trimmed();
    QString pattern = QStringLiteral("%");
    if (!part.isEmpty())
        pattern = QLatin1Char('%') + part + QLatin1Char('%');
    return dw_1->Retrieve(pattern);
}

} // namespace vehicles
