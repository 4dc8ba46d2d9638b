#pragma once
// The vehicle archive's windows over the small fleet of vehicle_db.h, with
// the clerk's side: forms opened through the registry with a request, the
// messages they show, the answer they hand back, and a stand-in for the
// print preview that keeps what it was given.
#include "vehicle_db.h"

#include "base/register/file_dialog.h"
#include "base/register/s_open.h"
#include "vehicles/archive/w_car_data_insert.h"
#include "vehicles/archive/w_car_data_insert2.h"
#include "vehicles/archive/w_car_data_query.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "base/w_resource.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/units.h"
#include "response.h"
#include "typing.h"

#include <QCoreApplication>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Stands in for the print preview: notes the rows of the data window it
// was opened with.
class w_printview_probe : public rt::Window {
public:
    w_printview_probe() : rt::Window(QStringLiteral("w_printview"))
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [] {
            auto* dw = rt::message().object<rt::dw::DataWindow>();
            opened = true;
            dataObject = dw ? dw->DataObject() : QString();
            plates.clear();
            if (dw)
                for (long r = 1; r <= dw->RowCount(); ++r)
                    plates << dw->GetItemString(r, QStringLiteral("车牌号码"));
        });
    }
    static inline bool opened = false;
    static inline QString dataObject;
    static inline QStringList plates;
};

class EntryTest : public VehicleDb {
protected:
    void SetUp() override
    {
        VehicleDb::SetUp();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        base::installResourcePictures();
        vehicles::registerWindows();
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_printview")))
            rt::WindowRegistry::registerClass<w_printview_probe>(QStringLiteral("w_printview"));
        w_printview_probe::opened = false;
        savedFunc = gfunc;
        gfunc = &func;
        base::setFileOpenChooser({});
        fillFleet();
    }

    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        base::setFileOpenChooser({});
        // The program's pictures go with this fixture: a later test of the
        // same process lays out its toolbars without them, as it does alone.
        rt::setPictureProvider({});
        gfunc = savedFunc;
        VehicleDb::TearDown();
    }

    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static base::s_open request(const QString& event, const QString& plate = {}, const QString& unit = {})
    {
        base::s_open r;
        r.s_event = event;
        r.userid = plate;
        r.deptid = unit;
        return r;
    }

    // Opens a form with the request; `clerk` works in it while it is open.
    // Answers the form's answer, if it gave one.
    template <class Form, class F>
    std::optional<base::s_open> runForm(const QString& className, const base::s_open& req, F&& clerk)
    {
        testsupport::openResponse<Form>(className, rt::Parm(req), clerk);
        return testsupport::answered<base::s_open>();
    }

public:
    // The clerk enters a value into a field of the form's record: the
    // field takes the focus, the text replaces what it held, and leaving
    // the field accepts it (itemchanged runs).
    static void enter(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(text), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }

    // Typing into a widget: key presses that carry each character (the
    // characters an input method hands over included).
    static void typeInto(QWidget* w, const QString& text) { testsupport::typeInto(w, text); }

    // The clerk clicks the cell and types the text into it, then leaves it
    // with Tab.
    static void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
    {
        testsupport::typeCell(dw, row, column, text);
    }

    static QString item(const rt::dw::DataWindow& dw, const QString& column, long row = 1)
    {
        return dw.GetItemString(row, column);
    }

    // Scrolls the record (one tall row) until the object shows and answers
    // the point of the control's client area at its centre; (-1, -1) when
    // the object is not found there.
    static QPoint showObject(rt::dw::DataWindow& dw, const QString& object)
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(dw.widget());
        if (!area)
            return QPoint(-1, -1);
        auto units = [&](const char* attribute) {
            return dw.Describe(object + QLatin1Char('.') + QLatin1String(attribute)).toInt();
        };
        const int x = units("x"), y = units("y"), w = units("width"), h = units("height");
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(std::clamp(rt::unitsToPixels(y, rt::Axis::Y) - 40, bar->minimum(), bar->maximum()));
        flush();
        const QPoint at(rt::unitsToPixels(x + std::min(w, 200) / 2, rt::Axis::X) - area->horizontalScrollBar()->value(),
                        rt::unitsToPixels(y + std::min(h, 120) / 2, rt::Axis::Y) - bar->value());
        // Frames and margins move it by a few pixels: look about.
        for (int dy = 0; dy <= 60; dy += 2)
            for (const int sign : {1, -1})
                if (const QPoint p(at.x(), at.y() + sign * dy); dw.objectAt(QPointF(p)).name == object)
                    return p;
        return QPoint(-1, -1);
    }

protected:
    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }

    static QString storedText(const QString& column, const QString& plate)
    {
        return text(QStringLiteral("SELECT %1 FROM table_车辆登记表 WHERE 车牌号码 = :p").arg(column), {plate});
    }

    static long long storedCount(const QString& plate)
    {
        return count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate});
    }

    base::n_func func;
    base::n_func* savedFunc = nullptr;
};
