#pragma once

#include "support/LeerArchivo.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

// A golden file of the agency exports (tests/taxexports/golden/<name>); a
// missing or empty one fails the test.
inline QByteArray Golden(const QString& name)
{
    const QByteArray b = LeerArchivo(SourcePath(QStringLiteral("tests/taxexports/golden/") + name));
    EXPECT_FALSE(b.isEmpty()) << name.toStdString();
    return b;
}
