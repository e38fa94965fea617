// The Q_ENUMs of a binding's class against the published enumerations: each one by its name,
// its keys and values in the published order, and no enumeration that is not published.
#pragma once

#include <QMetaEnum>
#include <QMetaObject>
#include <QTest>
#include <algorithm>

#include "control/enumerations.h"
#include "runtime/text.h"

namespace vornel::qt::testing {

inline void ExpectPublishedEnumerations(const QMetaObject& meta) {
    for (const PublishedEnum& published : kPublishedEnums) {
        const std::string name = TextToUtf8(published.name);
        const QMetaEnum qtEnum = meta.enumerator(meta.indexOfEnumerator(name.c_str()));
        QVERIFY2(qtEnum.isValid(), name.c_str());
        QCOMPARE(static_cast<std::size_t>(qtEnum.keyCount()), published.constants.size());
        for (std::size_t i = 0; i < published.constants.size(); ++i) {
            const auto at = static_cast<int>(i);
            QCOMPARE(QString::fromLatin1(qtEnum.key(at)),
                     QString::fromStdString(TextToUtf8(published.constants[i].name)));
            QCOMPARE(qtEnum.value(at), published.constants[i].value);
        }
    }
    for (int i = meta.enumeratorOffset(); i < meta.enumeratorCount(); ++i) {
        const QString name = QString::fromLatin1(meta.enumerator(i).name());
        QVERIFY2(std::any_of(kPublishedEnums.begin(), kPublishedEnums.end(),
                             [&](const PublishedEnum& published) {
                                 return QString::fromStdString(TextToUtf8(published.name)) == name;
                             }),
                 qPrintable(name));
    }
}

}  // namespace vornel::qt::testing
