#pragma once
// 保险到期处理: the list of the insurance renewal register. A condition area
// (entry dates uo_1 .. uo_2, number, plate and owner) above the grid; the
// window opens on the records entered today. The toolbar adds, modifies,
// deletes, filters, resets the filter, prints, exports and closes.
#include "base/register/w_base_template_basic_list.h"

#include <QDate>
#include <QString>

namespace base {
class uo_comctl_datetime;
}
namespace rt {
class CommandButton;
class GroupBox;
class SingleLineEdit;
class StaticText;
} // namespace rt

namespace expire {

class w_car_insurance_expire_register_list : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    w_car_insurance_expire_register_list();

    rt::GroupBox* gb_1 = nullptr;
    rt::StaticText* st_4 = nullptr;
    base::uo_comctl_datetime* uo_1 = nullptr;   // first day
    base::uo_comctl_datetime* uo_2 = nullptr;   // last day
    rt::StaticText* st_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;   // number
    rt::StaticText* st_2 = nullptr;
    rt::SingleLineEdit* sle_2 = nullptr;   // plate
    rt::StaticText* st_3 = nullptr;
    rt::SingleLineEdit* sle_3 = nullptr;   // owner
    rt::CommandButton* cb_1 = nullptr;     // "检索"

    // The first day and the bound after the range (the day after the last).
    QDate wf_dates() const;
    QDate wf_datee() const;
    // A condition text as its LIKE pattern: trimmed; "%%" when empty, else
    // "%" + text + "%".
    static QString wf_pattern(const QString& text);

    // The standard retrieval: the date range only.
    long wf_retrieve();
    // The query of cb_1: the date range and the three conditions.
    long wf_query();
    // Deletes the current record after asking: 1 deleted, 0 nothing, -1 failed.
    int wf_delete();

private:
    long retrieve(const QString& no, const QString& cp, const QString& xm);
    void openForm(const QString& event, const QString& ywcode);
    void layout(long newwidth, long newheight);
};

} // namespace expire
