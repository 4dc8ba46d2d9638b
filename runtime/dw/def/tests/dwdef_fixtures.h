/*
 * Loads definition texts from the Qt resources under :/fixtures/dw/ and parses them, turning an
 * absent or unparsable one into a test failure.
 */
#pragma once
// Reading the definition files the tests are built with.
#include "runtime/dw/definition.h"

#include <QFile>
#include <gtest/gtest.h>

namespace dwtest {

inline QString fixtureText(const QString& name)
{
    QFile f(QStringLiteral(":/fixtures/dw/") + name + QStringLiteral(".dw"));
    // The null string makes fixture() report the name as absent.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

inline rt::dw::Definition parseText(const QString& text)
{
    rt::dw::ParseError err;
    auto def = rt::dw::Definition::parse(text, &err);
    EXPECT_TRUE(def.has_value()) << err.message.toStdString() << " (" << err.detail.toStdString() << ")";
    // EXPECT lets the test run on, so an empty optional must not be dereferenced here; an empty
    // definition takes its place.
    return def ? *def : rt::dw::Definition();
}

inline rt::dw::Definition fixture(const QString& name)
{
    const QString text = fixtureText(name);
    EXPECT_FALSE(text.isEmpty()) << "fixture " << name.toStdString() << " missing";
    return parseText(text);
}

} // namespace dwtest

// Readable QString output in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
