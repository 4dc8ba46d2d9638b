/*
 * Runs a report on documents that has a summary and a detail layout sharing one grid and one set
 * of conditions. A DocumentReport profile supplies titles, DataObjects, button texts and whether a
 * goods code is asked for. The constructor starts with the summary; the radio buttons go through
 * wf_switch, which loads the other DataObject and retrieves it, while 查询 goes through wf_search
 * and keeps the layout shown. Both end in retrieve, which adds the date bounds.
 */
#include "goods/reports/w_document_report.h"

#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"

namespace goods {

w_document_report::w_document_report(const DocumentReport& profile)
    : w_report_class(profile.className), m_profile(profile)
{
    setTitle(m_profile.title);
    Resize(5239, 2324);
    dw_button->Resize(5134, dw_button->height());
    // The switch on the left; the dates above, the boxes and 查询 below,
    // so that the strip fits a narrow sheet.
    wf_place_dates(600, 250);
    dw_report->Move(dw_report->x(), 480);
    dw_report->Resize(5125, 1728);
    dw_report->DataObject(m_profile.summary);

    rb_1 = place(new rt::RadioButton(this, QStringLiteral("rb_1")), 87, 250, 480, 76);
    rb_1->setText(m_profile.summaryButton);
    rb_1->setChecked(true);
    rb_2 = place(new rt::RadioButton(this, QStringLiteral("rb_2")), 87, 370, 480, 76);
    rb_2->setText(m_profile.detailButton);

    // The boxes in one row under the dates: 配件编码 first where it is shown.
    int x = 600;
    st_3 = place(new rt::StaticText(this, QStringLiteral("st_3")), m_profile.goodsCode ? x : 3500, 386, 300, 64);
    st_3->setText(QStringLiteral("配件编码"));
    sle_1 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_1")), m_profile.goodsCode ? x + 330 : 3830, 370, 489, 84);
    if (m_profile.goodsCode) {
        x += 850;
    } else {
        // The code box is hidden, not left out, so wf_search can read it in either case; retrieve
        // then drops its value.
        st_3->setVisible(false);
        sle_1->setVisible(false);
    }
    st_4 = place(new rt::StaticText(this, QStringLiteral("st_4")), x, 386, 300, 64);
    st_4->setText(m_profile.goodsNameLabel);
    sle_2 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_2")), x + 330, 370, 489, 84);
    x += 850;
    st_5 = place(new rt::StaticText(this, QStringLiteral("st_5")), x, 386, 200, 64);
    st_5->setText(QStringLiteral("单号"));
    st_5->setAlignment(rt::Alignment::Right);
    sle_3 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_3")), x + 210, 370, 489, 84);
    cb_1->Move(x + 850, 366);

    // A null entry is skipped by wf_tab_chain, which keeps the hidden code box out of the Tab
    // order.
    wf_tab_chain({rb_1, uo_1, uo_2, m_profile.goodsCode ? sle_1 : nullptr, sle_2, sle_3});

    on(QStringLiteral("open"), [this] { wf_apply_captions(); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
    rb_1->on(QStringLiteral("clicked"), [this] { wf_switch(1); });
    rb_2->on(QStringLiteral("clicked"), [this] { wf_switch(2); });
}

long w_document_report::retrieve(const QString& code, const QString& goodsName, const QString& number)
{
    rt::Values args{rt::Value(fromBound()), rt::Value(toBound())};
    // Arguments are matched by position, so the code goes in only when the profile's DataWindows
    // expect it: from, to, code, name, number, or the same list without the code.
    if (m_profile.goodsCode)
        args.push_back(rt::Value(code));
    args.push_back(rt::Value(goodsName));
    args.push_back(rt::Value(number));
    return dw_report->RetrieveArgs(args);
}

long w_document_report::wf_search()
{
    return retrieve(likePattern(sle_1->text()), likePattern(sle_2->text()), likePattern(sle_3->text()));
}

void w_document_report::wf_switch(int layout)
{
    // A switch retrieves with open patterns and ignores what is typed in the boxes, though the
    // text stays there for the next 查询. The date bounds still apply, as retrieve reads them
    // itself.
    const QString any = QStringLiteral("%");
    setTitle(layout == 1 ? m_profile.summaryTitle : m_profile.detailTitle);
    // A new DataObject replaces the grid's definition and drops its transaction. Read-only mode
    // and SetTransObject therefore have to be repeated after it and before the retrieval, and the
    // captions have to be put in again.
    dw_report->DataObject(layout == 1 ? m_profile.summary : m_profile.detail);
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));
    dw_report->SetTransObject(rt::sqlca);
    retrieve(any, any, any);
    if (layout == 1 || m_profile.detailCaptions)
        wf_apply_captions();
}

} // namespace goods
