#pragma once
// w_scheduling_every_tip ("选择"): the date and the lines of a new day's
// scheduling. Every line is listed ticked; 确定 asks "确认为选中路线派车？"
// and answers the ticked lines; every other close answers an empty s_line.
#include "base/w_center.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace rt {
class CommandButton;
class StaticText;
}
namespace rt::dw {
class DataWindow;
}
namespace base {
class uo_comctl_datetime;
}

namespace lines {

struct s_line {
    QDate ld_pbdate = QDate(1900, 1, 1);
    QStringList ls_line;       // codes of the ticked lines
    QStringList ls_linename;   // their names
    QStringList ls_ywcode;     // their numbers
};

class w_scheduling_every_tip : public base::w_center {
    Q_OBJECT
public:
    w_scheduling_every_tip();

    base::uo_comctl_datetime* uo_1 = nullptr;
    rt::CommandButton* cb_2 = nullptr;
    rt::CommandButton* cb_1 = nullptr;
    rt::dw::DataWindow* dw_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::StaticText* st_1 = nullptr;

    s_line s_close;
};

} // namespace lines
