#pragma once
// w_document_report: the report of one kind of goods document on the report
// frame. The lines of the documents whose document time lies in the date
// range (the whole to-date), in one of two layouts: the summary (rb_1) and
// the detail (rb_2), switched by the radio buttons. 查询 reads the boxes
// (配件编码 sle_1 where the report has it, the goods name sle_2, 单号 sle_3);
// an empty box is no condition. A switch lists the whole range and does not
// read the boxes. The layouts sort by document number, then line order, so
// one document's lines stand together. The caption table's texts are shown
// over the painted header texts when the window opens and after a switch
// (the detail switch of a report may leave them out).
//
// The receipt, purchase-return and issue reports are descendants that only
// hand their DocumentReport profile to this class.
#include "goods/reports/w_report_class.h"

namespace rt {
class RadioButton;
class SingleLineEdit;
} // namespace rt

namespace goods {

struct DocumentReport {
    QString className;
    QString title;            // the window's title until the first switch
    QString summary;          // the layouts
    QString detail;
    QString summaryButton;    // rb_1 and rb_2
    QString detailButton;
    QString summaryTitle;     // the window's title after a switch
    QString detailTitle;
    QString goodsNameLabel;   // st_4
    // 配件编码 sle_1 shown and its pattern passed to the layouts (before
    // the goods name's); without it the box stays hidden and unread.
    bool goodsCode = false;
    // The caption table applied after a switch to the detail layout too.
    bool detailCaptions = true;
};

class w_document_report : public w_report_class {
    Q_OBJECT
public:
    explicit w_document_report(const DocumentReport& profile);

    rt::RadioButton* rb_1 = nullptr;
    rt::RadioButton* rb_2 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;   // 配件编码
    rt::StaticText* st_4 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;
    rt::StaticText* st_5 = nullptr;
    rt::SingleLineEdit* sle_3 = nullptr;

    const DocumentReport& profile() const { return m_profile; }

    // 查询 in the layout shown: the row count.
    long wf_search();
    // The switch: 1 summary, 2 detail.
    void wf_switch(int layout);

private:
    long retrieve(const QString& code, const QString& goodsName, const QString& number);

    DocumentReport m_profile;
};

} // namespace goods
