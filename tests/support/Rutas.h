#pragma once

#include <QString>

// Folders of the checkout and of the build the tests run from. Only Rutas.cpp
// knows them, so the other test sources compile alike in every checkout and
// share the compiler cache.
QString SourcePath(const QString& relative); // $TRV_SOURCE_DIR overrides
QString BuildPath(const QString& relative);
