#pragma once
// The banner across the top of the status board: the board's title and a
// legend of the state colours of its tiles. 288 units high.
#include "runtime/ui/control.h"

namespace vehicles {

class uo_maintop : public rt::UserObject {
    Q_OBJECT
public:
    explicit uo_maintop(rt::PowerObject* parent, const QString& name = QStringLiteral("uo_top"));

    // The text at the left of the banner ("车辆状态一览" unless set).
    QString caption() const { return m_caption; }
    void setCaption(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    QString m_caption;
};

} // namespace vehicles
