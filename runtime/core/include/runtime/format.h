#pragma once
// Display formats of the runtime: String(value, mask) and the masks of data
// window columns.
//
// Masks by value type (keywords and letters are not case sensitive):
// - numbers: '0' a digit always shown, '#' a digit shown when significant,
//   ',' in the integer part groups thousands, '.' the decimal point, '%'
//   shows the value in hundredths; anything else, "quoted text" and \x is
//   literal ("$#,##0.00", "0.00元"). Sections "positive;negative;zero;null":
//   the negative section shows the magnitude, with no sign of its own.
//   Rounding is half away from zero.
// - dates and times: yyyy yy, m mm (month) mmm mmmm (Jan, January), d dd,
//   ddd dddd (Sun, Sunday), h hh, m mm after an hour or before a second
//   (minutes), s ss, f..ffffff (fractions of a second), am/pm or a/p (12-hour
//   clock, else 24), keywords [shortdate] [longdate] [time] [general]; other
//   text literal ("yyyy年mm月dd日"). Sections "format;null".
// - text: each '@' takes the next character, anything else is literal
//   ("@@@-@@"); a short text leaves blanks. Sections "format;null".
// "[general]" shows a value in its plain form (dates as short date, a
// datetime with the time). A null value formats as "" unless the mask has a
// null section. Colour keywords in brackets ("[red]") are ignored.
#include "runtime/decimal.h"
#include "runtime/value.h"

#include <QString>
#include <QStringList>

namespace rt {

// No mask: the plain form of Value::toString().
QString String(const Value& v, const QString& format = {});

QString formatNumber(const Decimal& v, const QString& format);
QString formatDouble(double v, const QString& format);
QString formatDateTime(const QDateTime& dt, const QString& format);
QString formatDate(const QDate& d, const QString& format);
QString formatTime(const QTime& t, const QString& format);
QString formatText(const QString& s, const QString& format);

// The ';' sections of a mask; quoted text and \x keep their ';'.
QStringList maskSections(const QString& mask);

// What [shortdate], [longdate] and [time] stand for (the system's regional
// settings on the original platform). Defaults: "yyyy-mm-dd", "yyyy年m月d日",
// "hh:mm:ss".
void setRegionalFormats(const QString& shortDate, const QString& longDate, const QString& time);
// The masks [shortdate], [longdate] and [time] stand for ("yyyy-mm-dd", ...).
QString regionalShortDate();
QString regionalLongDate();
QString regionalTime();

} // namespace rt
