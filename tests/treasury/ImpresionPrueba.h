#pragma once
// Printing on the sample forms of the build in tests: a point of sale of the
// demo company whose forms folder is the build's program folder and whose
// vouchers of the given types go to PDF files by a template, with no
// preview; and the questions of a print answered the way the program
// answers them (messages shown through the seam), copies as proposed.
#include "core/data/RegistroEmpresa.h"
#include "core/settings/Registry.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/ui/PreguntasImpresion.h"
#include "support/Rutas.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

namespace trv::test {

inline void PtoVtaImprimePDF(int pto, const QString& plantilla, const QList<int>& tipos)
{
    InicWRegPtoVta(1, pto, tipos);
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, pto), true));
    reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
    reg.WriteString(QStringLiteral("PDFPath"), plantilla);
    for (int t : tipos) {
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_%1").arg(t), 1);
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_%1").arg(t), 0);
    }
}

inline TPreguntasImpresion PreguntasImpresionPrueba()
{
    TPreguntasImpresion p = PreguntasImpresionAlUsuario();
    p.CantidadCopias = [](const QString&, int&) { return true; };
    return p;
}

} // namespace trv::test
