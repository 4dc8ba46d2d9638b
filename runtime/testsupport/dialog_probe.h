#pragma once
// Stands in for a dialog that a window opens on one of its data windows
// (the print preview, the filter builder, the sort dialog, the export):
// notes which dialogs opened, on which data window and with how many rows,
// and lets the filter builder answer with the condition a test chose.
#include "runtime/dw/datawindow.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"

#include <QStringList>

#include <initializer_list>

class dialog_probe : public rt::Window {
public:
    explicit dialog_probe(const QString& cls) : rt::Window(cls)
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [cls] {
            auto* dw = rt::message().object<rt::dw::DataWindow>();
            opened << cls;
            target = dw;
            targetRows = dw ? dw->RowCount() : -1;
            if (dw && cls == QLatin1String("w_set_dwfilter") && !condition.isEmpty()) {
                dw->SetFilter(condition);
                dw->Filter();
            }
        });
    }

    // The probe takes the place of each of these dialogs; what earlier
    // tests noted is forgotten.
    static void standIn(std::initializer_list<const char*> classes)
    {
        for (const char* c : classes) {
            const QString name = QString::fromLatin1(c);
            rt::WindowRegistry::registerClass(name, [name] { return new dialog_probe(name); });
        }
        opened.clear();
        target = nullptr;
        targetRows = -1;
        condition.clear();
    }

    static inline QStringList opened;
    static inline rt::dw::DataWindow* target = nullptr;
    static inline long targetRows = -1;
    static inline QString condition;
};
