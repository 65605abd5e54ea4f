/*
 * Checks CUIT and CBU numbers by recomputing their check digits from weighted sums; a wrong CUIT
 * can still be passed by the user's answer to a message, while the CBU check only returns its
 * result.
 */
#include "core/text/Validaciones.h"

#include "core/seam/Captions.h"
#include "core/seam/Seam.h"
#include "core/text/Textos.h"

namespace trv {
namespace {

int Dig(QChar c) { return c.unicode() - '0'; }

bool CuitCorrecto(const QString& num)
{
    static const int kTablaMul[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    const QString d = SoloNumerosEnteros(num);
    if (d.size() != 11)
        return false;
    if (d.mid(2, 8) == QLatin1String("00000000"))
        return false;
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += Dig(d[i]) * kTablaMul[i];
    const int r = suma % 11;
    // A sum of 148 leaves 5, so the digit must be 6; a remainder of 0 asks for 0, not 11.
    const int verificador = r > 0 ? 11 - r : 0;
    return verificador == Dig(d[10]);
}

int DigitoBloqueCBU(QStringView bloque)
{
    static const int kPonderador[4] = {3, 1, 7, 9};
    int suma = 0;
    int k = 0;
    for (qsizetype i = bloque.size() - 1; i >= 0; --i, ++k)
        suma += Dig(bloque[i]) * kPonderador[k % 4];
    // For 1234567 the sum is 116, which gives 4; the outer modulo turns 10 into 0 when the sum is
    // a multiple of ten.
    return (10 - suma % 10) % 10;
}

} // namespace

bool EsCUITValido(const QString& Num, bool MuestraDlg)
{
    if (CuitCorrecto(Num))
        return true;
    if (!MuestraDlg)
        return false;
    MessageRequest r;
    r.kind = MsgKind::Confirmation;
    r.caption = kCaptionConfirmar;
    r.text = QStringLiteral("CUIT Incorrecto, Continua?.");
    r.buttons = {{mrOk, QStringLiteral("OK")}, {mrCancel, QStringLiteral("Cancel")}};
    r.defaultResult = mrOk;
    r.escapeResult = mrCancel;
    return UserSeam().message(r) == mrOk;
}

bool EsCBUValido(const QString& cbu)
{
    if (cbu.size() != 22 || !EsNumeroEntero(cbu))
        return false;
    const QStringView v(cbu);
    return DigitoBloqueCBU(v.mid(0, 7)) == Dig(cbu[7]) && DigitoBloqueCBU(v.mid(8, 13)) == Dig(cbu[21]);
}

} // namespace trv
