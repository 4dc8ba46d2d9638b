#include "vehicles/archive/w_car_data_information.h"

#include "runtime/dw/datawindow.h"

namespace vehicles {

w_car_data_information::w_car_data_information() : base::w_public_window(QStringLiteral("w_car_data_information"))
{
    setWindowType(rt::WindowType::Main);
    ib_arrange = false;
    Resize(3063, 2072);
    dw_master->DataObject(QStringLiteral("dw_car_data_information"));
    cb_new->Move(1600, 1860);
    cb_delete->Move(1600, 1860);
    cb_update->Move(1957, 1860);
    cb_2->Move(2313, 1860);
    cb_close->Move(2670, 1860);

    on(QStringLiteral("resize"), [this] {
        SetRedraw(false);
        // The grid fills the work space from its top edge: below it, its
        // last rows would lie past the bottom of the sheet.
        dw_master->Move(0, 0);
        dw_master->Resize(WorkSpaceWidth(), WorkSpaceHeight());
        SetRedraw(true);
    });
}

} // namespace vehicles
