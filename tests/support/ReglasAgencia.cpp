/*
 * Checks the text files meant for the tax agencies byte by byte and returns one message per broken
 * rule, so an empty list means that none was found. Each public check on a file cuts it into
 * records, drops those of the wrong width, since field positions mean nothing there, and hands the
 * fields to small helpers. The helpers append to one shared list and carry on, so a single run
 * reports many faults. Amounts are whole cents throughout. The two VAT books also match rate
 * records to vouchers by a key of raw bytes, while other checks add amounts to totals that the
 * caller must have initialised.
 */
#include "support/ReglasAgencia.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdlib>

namespace trv::test {
namespace {

// The records of a file: lines ended by CR LF. A last line without its CR LF
// is a broken rule.
QList<QByteArray> Registros(const QByteArray& bytes, const char* archivo, QStringList& errores)
{
    // An empty file has no records and breaks no rule.
    QList<QByteArray> out;
    if (bytes.isEmpty())
        return out;
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece; that empty last piece proves the
    // final line was ended, and it is dropped.
    QList<QByteArray> l = bytes.split('\n');
    if (l.last().isEmpty())
        l.removeLast();
    else
        errores << QStringLiteral("%1: the last record has no CR LF").arg(QLatin1String(archivo));
    for (QByteArray r : l) {
        if (!r.endsWith('\r'))
            errores
                << QStringLiteral("%1: a record without CR LF: %2").arg(QLatin1String(archivo), QString::fromLatin1(r));
        else
            r.chop(1);
        // A record with a bad line end is reported but still handed on, so its fields are checked
        // too.
        out << r;
    }
    return out;
}

// False tells the caller to skip the record. The width is counted in bytes, so the positions hold
// only for text with one byte per character.
bool Ancho(const QByteArray& r, int ancho, const char* archivo, QStringList& errores)
{
    if (r.size() == ancho)
        return true;
    errores << QStringLiteral("%1: a record of %2 characters instead of %3: %4")
                   .arg(QLatin1String(archivo))
                   .arg(r.size())
                   .arg(ancho)
                   .arg(QString::fromLatin1(r));
    return false;
}

// An amount field in cents ("-" and 14 digits, or 15 digits).
bool Centavos(const QByteArray& campo, qint64& v)
{
    // "-00000000012345" gives -12345, that is -123.45. On a character that is no digit the result
    // is left untouched.
    QByteArray d = campo;
    bool negativo = false;
    if (d.startsWith('-')) {
        negativo = true;
        d = d.mid(1);
    }
    for (char c : d)
        if (c < '0' || c > '9')
            return false;
    v = d.toLongLong();
    if (negativo)
        v = -v;
    // An empty field or a lone "-" passes the loop above, so it is refused here.
    return !d.isEmpty();
}

// Offsets count from 0 in the code and from 1 in the messages. A field with a wrong character is
// reported and counts as 0, so the sums can go on.
qint64 Importe(const QByteArray& r, int desde, int ancho, const QString& quien, QStringList& errores)
{
    qint64 v = 0;
    if (!Centavos(r.mid(desde, ancho), v))
        errores << QStringLiteral("%1: the amount at %2 is not a number: %3")
                       .arg(quien)
                       .arg(desde + 1)
                       .arg(QString::fromLatin1(r.mid(desde, ancho)));
    return v;
}

void Documento(const QByteArray& codigo, const QByteArray& id, const QString& quien, QStringList& errores)
{
    // Only these two document codes carry an id with a check digit; ids under other codes pass
    // unchecked.
    if (codigo != "80" && codigo != "86")
        return;
    QByteArray d = id.trimmed();
    // The field is wider than the id: "00000000020123456786" is cut to "20123456786". The loop
    // stops at eleven characters, so zeros within the id itself stay.
    while (d.size() > 11 && d.startsWith('0'))
        d = d.mid(1);
    if (!CuitConDigitoCorrecto(d))
        errores << QStringLiteral("%1: document %2 with a wrong id %3")
                       .arg(quien, QString::fromLatin1(codigo), QString::fromLatin1(id));
}

void FechaEnElMes(const QDate& fecha, int anio, int mes, const QString& quien, QStringList& errores)
{
    // A text that could not be read as a date arrives here as an invalid QDate and is reported
    // with an empty date.
    if (!fecha.isValid() || fecha.year() != anio || fecha.month() != mes)
        errores << QStringLiteral("%1: the date %2 is not in %3/%4")
                       .arg(quien, fecha.toString(Qt::ISODate))
                       .arg(mes)
                       .arg(anio);
}

// The percentage of the agency's rate codes in tenths of a percent; -1 for
// a code outside its table.
int PorMil(const QByteArray& codigo)
{
    // "0005" gives 210, that is 21.0 %. Text that is no number converts to 0, which is not in the
    // table.
    switch (codigo.toInt()) {
    case 3: return 0;
    case 4: return 105;
    case 5: return 210;
    case 6: return 270;
    case 8: return 50;
    case 9: return 25;
    default: return -1;
    }
}

// A rate record: its rate code from the table, its tax its net at its rate.
void Tasa(const QByteArray& codigo, qint64 neto, qint64 iva, const QString& quien, QStringList& errores)
{
    const int pm = PorMil(codigo);
    // The length is checked as well because the conversion to a number would also take a shorter
    // code such as "5".
    if (pm < 0 || codigo.size() != 4) {
        errores
            << QStringLiteral("%1: rate code %2 is not in the agency's table").arg(quien, QString::fromLatin1(codigo));
        return;
    }
    // net * pm / 1000, rounded half away from zero, in cents.
    const qint64 x = neto * pm;
    // Integer division cuts toward zero, so half a unit is added on the side of the sign: a net of
    // 50 at 210 gives 10500, then 11000 / 1000 = 11, and a net of -50 gives -11.
    const qint64 esperado = (x >= 0 ? x + 500 : x - 500) / 1000;
    // One cent either way is accepted, so 10, 11 and 12 all pass for that net of 50.
    if (std::llabs(esperado - iva) > 1)
        errores << QStringLiteral("%1: tax %2 is not net %3 at rate %4")
                       .arg(quien)
                       .arg(iva)
                       .arg(neto)
                       .arg(QString::fromLatin1(codigo));
}

// Net and tax of one rate record, in cents and with their sign.
struct Alicuota {
    qint64 neto = 0;
    qint64 iva = 0;
};

// The agency's voucher codes of letters B and C.
bool LetraBoC(int codigo)
{
    static const QSet<int> kCodigos = {6, 7, 8, 9, 10, 82, 206, 207, 208, 11, 12, 13, 15, 16, 111, 211, 212, 213};
    return kCodigos.contains(codigo);
}

// The narrower set used for sales: there a voucher of letter B must still add up.
bool LetraC(int codigo)
{
    static const QSet<int> kCodigos = {11, 12, 13, 15, 16, 111, 211, 212, 213};
    return kCodigos.contains(codigo);
}

} // namespace

// Weighs the first ten digits, adds them up and derives the eleventh from the remainder modulo 11.
// For "20123456786" the sum is 148, the remainder 5 and the digit 11 - 5 = 6, which matches.
bool CuitConDigitoCorrecto(const QByteArray& d)
{
    static const int kPeso[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    if (d.size() != 11)
        return false;
    for (char c : d)
        if (c < '0' || c > '9')
            return false;
    // A blank number can have a matching check digit: "20000000001" sums to 10 and asks for a 1.
    // It is therefore refused by its middle digits.
    if (d.mid(2, 8) == "00000000")
        return false;
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (d[i] - '0') * kPeso[i];
    const int r = suma % 11;
    // A remainder of 1 gives 10, which no single digit equals, so such a number is refused
    // whatever its last digit.
    const int digito = r == 0 ? 0 : 11 - r;
    return digito == d[10] - '0';
}

// Indexes the rate records of both files by voucher first, then walks the purchases, looking up
// the rates of each and noting its key as used. The keys left unused at the end are rates without
// a purchase.
QStringList ReglasLibroIVACompras(const QByteArray& cbte, const QByteArray& alicuotas, const QByteArray& importacion,
                                  int anio, int mes)
{
    QStringList e;
    // Rate records by voucher: type, point of sale, number, document and id;
    // import rates by dispatch number.
    QHash<QByteArray, QList<Alicuota>> tasas;
    for (const QByteArray& r : Registros(alicuotas, "purchase rates", e)) {
        if (!Ancho(r, 84, "purchase rates", e))
            continue;
        const QString quien = QStringLiteral("purchase rate ") + QString::fromLatin1(r);
        Documento(r.mid(28, 2), r.mid(30, 20), quien, e);
        const Alicuota a{Importe(r, 50, 15, quien, e), Importe(r, 69, 15, quien, e)};
        Tasa(r.mid(65, 4), a.neto, a.iva, quien, e);
        // These 50 bytes must equal, byte for byte, the key put together from the purchase record,
        // padding included.
        tasas[r.left(50)] << a;
    }
    for (const QByteArray& r : Registros(importacion, "import rates", e)) {
        if (!Ancho(r, 50, "import rates", e))
            continue;
        const QString quien = QStringLiteral("import rate ") + QString::fromLatin1(r);
        const Alicuota a{Importe(r, 16, 15, quien, e), Importe(r, 35, 15, quien, e)};
        Tasa(r.mid(31, 4), a.neto, a.iva, quien, e);
        // Import rates share the table with the others. Their keys, "D" and 16 bytes, cannot meet
        // a 50-byte voucher key.
        tasas[QByteArray("D") + r.left(16)] << a;
    }
    QSet<QByteArray> usadas;
    for (const QByteArray& r : Registros(cbte, "purchases", e)) {
        if (!Ancho(r, 325, "purchases", e))
            continue;
        const QString quien = QStringLiteral("purchase ") + QString::fromLatin1(r.left(104));
        // A purchase is booked in its month or a later one.
        const QDate fecha = QDate::fromString(QString::fromLatin1(r.left(8)), QStringLiteral("yyyyMMdd"));
        // The limit is the last day of the month, reached as the first day plus a month less a
        // day: for 2/2024 it is 2024-02-29.
        if (!fecha.isValid() || fecha > QDate(anio, mes, 1).addMonths(1).addDays(-1))
            e << QStringLiteral("%1: the date %2 is after %3/%4")
                     .arg(quien, fecha.toString(Qt::ISODate))
                     .arg(mes)
                     .arg(anio);
        Documento(r.mid(52, 2), r.mid(54, 20), quien, e);
        const bool despacho = !r.mid(36, 16).trimmed().isEmpty();
        // A filled dispatch number marks an import. Otherwise the key joins 28 bytes of type,
        // point of sale and number with 22 of document code and id, which lie apart in this record
        // but together in the rate record.
        const QByteArray clave = despacho ? QByteArray("D") + r.mid(36, 16) : r.mid(8, 28) + r.mid(52, 22);
        const QList<Alicuota> suyas = tasas.value(clave);
        usadas.insert(clave);
        // A purchase without rate records gets an empty list and must state 0.
        if (r.mid(237, 1).toInt() != suyas.size())
            e << QStringLiteral("%1: states %2 rates, %3 written")
                     .arg(quien, QString::fromLatin1(r.mid(237, 1)))
                     .arg(suyas.size());
        qint64 partes = 0;
        // The amounts outside the rate records. The jump from 209 to 254 passes over other fields,
        // among them the rate count at 237.
        for (int desde : {119, 134, 149, 164, 179, 194, 209, 254})
            partes += Importe(r, desde, 15, quien, e);
        for (const Alicuota& a : suyas)
            partes += a.neto + a.iva;
        const qint64 total = Importe(r, 104, 15, quien, e);
        // With code 6, no parts and a total of 12100 the record passes; once any part makes the
        // sum differ from zero, the total must match it exactly.
        const bool soloTotal = LetraBoC(r.mid(8, 3).toInt()) && partes == 0;
        if (!soloTotal && total != partes)
            e << QStringLiteral("%1: total %2 is not the sum of its parts %3").arg(quien).arg(total).arg(partes);
    }
    // The table is a hash, so the order of these messages is not fixed.
    for (auto it = tasas.cbegin(); it != tasas.cend(); ++it)
        if (!usadas.contains(it.key()))
            e << QStringLiteral("rates of no voucher: ") + QString::fromLatin1(it.key());
    return e;
}

// Works like the purchases check, with one rate file and a shorter key.
QStringList ReglasLibroIVAVentas(const QByteArray& cbte, const QByteArray& alicuotas, int anio, int mes)
{
    QStringList e;
    QHash<QByteArray, QList<Alicuota>> tasas;
    for (const QByteArray& r : Registros(alicuotas, "sales rates", e)) {
        if (!Ancho(r, 62, "sales rates", e))
            continue;
        const QString quien = QStringLiteral("sales rate ") + QString::fromLatin1(r);
        const Alicuota a{Importe(r, 28, 15, quien, e), Importe(r, 47, 15, quien, e)};
        Tasa(r.mid(43, 4), a.neto, a.iva, quien, e);
        tasas[r.left(28)] << a;
    }
    QSet<QByteArray> usadas;
    for (const QByteArray& r : Registros(cbte, "sales", e)) {
        if (!Ancho(r, 266, "sales", e))
            continue;
        const QString quien = QStringLiteral("sale ") + QString::fromLatin1(r.left(108));
        // A sale must fall within the month itself, whereas a purchase may also be from an earlier
        // one.
        FechaEnElMes(QDate::fromString(QString::fromLatin1(r.left(8)), QStringLiteral("yyyyMMdd")), anio, mes, quien,
                     e);
        Documento(r.mid(56, 2), r.mid(58, 20), quien, e);
        // Type, point of sale and number only: the rate records of sales carry no document, so
        // their first 28 bytes are the whole key.
        const QByteArray clave = r.mid(8, 28);
        const QList<Alicuota> suyas = tasas.value(clave);
        usadas.insert(clave);
        if (r.mid(241, 1).toInt() != suyas.size())
            e << QStringLiteral("%1: states %2 rates, %3 written")
                     .arg(quien, QString::fromLatin1(r.mid(241, 1)))
                     .arg(suyas.size());
        qint64 partes = 0;
        // As in purchases, the gap before the last amount holds other fields, here the rate count
        // at 241.
        for (int desde : {123, 138, 153, 168, 183, 198, 213, 243})
            partes += Importe(r, desde, 15, quien, e);
        for (const Alicuota& a : suyas)
            partes += a.neto + a.iva;
        const qint64 total = Importe(r, 108, 15, quien, e);
        const bool soloTotal = LetraC(r.mid(8, 3).toInt()) && partes == 0;
        if (!soloTotal && total != partes)
            e << QStringLiteral("%1: total %2 is not the sum of its parts %3").arg(quien).arg(total).arg(partes);
    }
    for (auto it = tasas.cbegin(); it != tasas.cend(); ++it)
        if (!usadas.contains(it.key()))
            e << QStringLiteral("rates of no voucher: ") + QString::fromLatin1(it.key());
    return e;
}

namespace {

// The explicit test for an empty field is needed because the loop finds nothing wrong in one.
bool SoloDigitosSicore(const QByteArray& campo)
{
    for (char c : campo)
        if (c < '0' || c > '9')
            return false;
    return !campo.isEmpty();
}

// The agency's table of the conditions a perception line may carry, by
// "tax;regime": the VAT perceptions of the general regime (493) and of
// imports (431) none (00); the module's own VAT perception regime (602) 13.
const QHash<QByteArray, QList<QByteArray>>& CondicionesPercepcion()
{
    // The key is built from the record's own bytes, so the tax keeps its leading zero: "0767" and
    // "493" make "0767;493".
    static const QHash<QByteArray, QList<QByteArray>> t = {
        {"0767;493", {"00"}}, {"0767;431", {"00"}}, {"0767;602", {"13"}}};
    return t;
}

} // namespace

QStringList ReglasSicore(const QByteArray& archivo, int anio, int mes)
{
    QStringList e;
    for (const QByteArray& r : Registros(archivo, "SICORE", e)) {
        if (!Ancho(r, 159, "SICORE", e))
            continue;
        const QString quien = QStringLiteral("SICORE ") + QString::fromLatin1(r);
        // Both layouts put the voucher's date at 3 and again at 67.
        for (int desde : {2, 66})
            FechaEnElMes(QDate::fromString(QString::fromLatin1(r.mid(desde, 10)), QStringLiteral("dd/MM/yyyy")), anio,
                         mes, quien, e);
        // The id is trimmed and filled with zeros on the left to eleven characters, because the
        // check digit is tested on exactly that length.
        Documento(r.mid(109, 2), r.mid(111, 20).trimmed().rightJustified(11, '0'), quien, e);
        // Tax at 45, regime at 49, operation at 52 (1 withholding, 2
        // perception), condition at 77.
        const QByteArray impuesto = r.mid(44, 4), regimen = r.mid(48, 3), condicion = r.mid(76, 2);
        // A perception whose tax and regime are not in the table finds an empty list, so it is
        // reported whatever its condition. The condition is looked at only for operation 2.
        if (regimen == "000" || !SoloDigitosSicore(regimen))
            e << QStringLiteral("%1: %2 is no regime").arg(quien, QString::fromLatin1(regimen));
        else if (r[51] == '2' && !CondicionesPercepcion().value(impuesto + ';' + regimen).contains(condicion))
            e << QStringLiteral("%1: condition %2 is not one the agency allows for regime %3 of tax %4")
                     .arg(quien, QString::fromLatin1(condicion), QString::fromLatin1(regimen),
                          QString::fromLatin1(impuesto));
    }
    return e;
}

namespace {

bool SoloDigitos(const QByteArray& campo)
{
    // An empty field is no number, although the loop would let it through.
    if (campo.isEmpty())
        return false;
    for (char c : campo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The offset counts from 0 and the message from 1: a field read at 13 is reported at 14.
void Digitos(const QByteArray& r, int desde, int ancho, const char* que, const QString& quien, QStringList& e)
{
    if (!SoloDigitos(r.mid(desde, ancho)))
        e << QStringLiteral("%1: the %2 at %3 is not digits only: %4")
                 .arg(quien, QLatin1String(que))
                 .arg(desde + 1)
                 .arg(QString::fromLatin1(r.mid(desde, ancho)));
}

// "NN-NNNNNNNN-N" with the right check digit.
void CuitConGuiones(const QByteArray& campo, const QString& quien, QStringList& e)
{
    // The shape is tested apart from the digits: "2-012345678-6" also has 13 characters and leaves
    // the valid "20123456786" without its hyphens, but they stand in the wrong places. The size
    // comes first, so that the two indexes stay within the field.
    const bool forma = campo.size() == 13 && campo[2] == '-' && campo[11] == '-';
    QByteArray d = campo;
    d.replace('-', QByteArray());
    if (!forma || !CuitConDigitoCorrecto(d))
        e << QStringLiteral("%1: the tax id %2 is not NN-NNNNNNNN-N with its check digit")
                 .arg(quien, QString::fromLatin1(campo));
}

void CuitDigitos(const QByteArray& campo, const QString& quien, QStringList& e)
{
    QByteArray d = campo;
    while (d.size() > 11 && d.startsWith('0'))
        d = d.mid(1);
    // The whole field must be digits, including the zeros cut off above. With a field of exactly
    // eleven characters nothing is cut.
    if (!SoloDigitos(campo) || !CuitConDigitoCorrecto(d))
        e << QStringLiteral("%1: the tax id %2 is not eleven digits with their check digit")
                 .arg(quien, QString::fromLatin1(campo));
}

// The length of the format is also the width read, so a format must have one letter or sign for
// each character: "dd/MM/yyyy" reads ten, "yyyyMMdd" eight.
void Fecha(const QByteArray& r, int desde, const QString& formato, int anio, int mes, const QString& quien,
           QStringList& e)
{
    FechaEnElMes(QDate::fromString(QString::fromLatin1(r.mid(desde, formato.size())), formato), anio, mes, quien, e);
}

// An amount with two decimals after a point or a comma, zeros on its left,
// "-" first when negative; in cents.
qint64 ImporteDecimal(const QByteArray& r, int desde, int ancho, const QString& quien, QStringList& e)
{
    QByteArray c = r.mid(desde, ancho);
    const bool negativo = c.startsWith('-');
    if (negativo)
        c = c.mid(1);
    // The separator has to be third from the end, which makes two decimals compulsory.
    const int sep = c.size() - 3;
    // At least four characters means a digit before the separator; this test comes first because
    // the index would be negative in a field shorter than three.
    const bool ok =
        c.size() >= 4 && (c[sep] == '.' || c[sep] == ',') && SoloDigitos(c.left(sep)) && SoloDigitos(c.mid(sep + 1));
    if (!ok) {
        e << QStringLiteral("%1: the amount at %2 is not a number: %3")
                 .arg(quien)
                 .arg(desde + 1)
                 .arg(QString::fromLatin1(r.mid(desde, ancho)));
        return 0;
    }
    // "-0000001234,56" gives 1234 * 100 + 56 = 123456, and then -123456.
    const qint64 v = c.left(sep).toLongLong() * 100 + c.mid(sep + 1).toLongLong();
    return negativo ? -v : v;
}

} // namespace

// The kind of file chooses the layout, and one call checks records of that one kind. The amounts
// are added to what the total already holds, so several files can be summed; a null pointer skips
// the sum.
QStringList ReglasSiap(ArchivoSiap m, const QByteArray& archivo, int anio, int mes, qint64* total)
{
    QStringList e;
    const char* nombre = "SIAP";
    for (const QByteArray& r : Registros(archivo, nombre, e)) {
        const QString quien = QStringLiteral("SIAP ") + QString::fromLatin1(r);
        qint64 v = 0;
        // Within a case, "continue" goes on to the next record and leaves the total alone, while
        // "break" leads to the addition below.
        switch (m) {
        // The date has only six digits here. "20" is put before the year, so "050324" is read as
        // 05032024, because Qt takes a year of two digits as 19xx.
        case ArchivoSiap::GananciasRetEnCobros:
            if (!Ancho(r, 44, nombre, e))
                continue;
            CuitConGuiones(r.mid(0, 13), quien, e);
            Digitos(r, 13, 10, "number", quien, e);
            // Day, month and the year's last two digits.
            FechaEnElMes(
                QDate::fromString(QString::fromLatin1(r.mid(23, 4) + "20" + r.mid(27, 2)), QStringLiteral("ddMMyyyy")),
                anio, mes, quien, e);
            v = ImporteDecimal(r, 29, 15, quien, e);
            break;
        case ArchivoSiap::IVARetEnCobros:
            if (!Ancho(r, 58, nombre, e))
                continue;
            if (r.left(3) != "214")
                e << quien + QStringLiteral(": the regime is not 214");
            CuitConGuiones(r.mid(3, 13), quien, e);
            Fecha(r, 16, QStringLiteral("dd/MM/yyyy"), anio, mes, quien, e);
            Digitos(r, 26, 16, "number", quien, e);
            v = ImporteDecimal(r, 42, 16, quien, e);
            break;
        // The same positions as the case above, but with any regime of three digits instead of a
        // fixed one.
        case ArchivoSiap::IVAPerEnCompras:
            if (!Ancho(r, 58, nombre, e))
                continue;
            Digitos(r, 0, 3, "regime", quien, e);
            CuitConGuiones(r.mid(3, 13), quien, e);
            Fecha(r, 16, QStringLiteral("dd/MM/yyyy"), anio, mes, quien, e);
            Digitos(r, 26, 16, "number", quien, e);
            v = ImporteDecimal(r, 42, 16, quien, e);
            break;
        // The one layout here whose tax id has no hyphens and whose date begins with the year.
        case ArchivoSiap::SUSSRetEnCobros:
            if (!Ancho(r, 46, nombre, e))
                continue;
            CuitDigitos(r.mid(0, 11), quien, e);
            Fecha(r, 11, QStringLiteral("yyyy/MM/dd"), anio, mes, quien, e);
            Digitos(r, 21, 10, "number", quien, e);
            v = ImporteDecimal(r, 31, 15, quien, e);
            break;
        }
        if (total)
            *total += v;
    }
    return e;
}

QStringList ReglasSifere(bool retenciones, const QByteArray& archivo, int anio, int mes, qint64* total)
{
    QStringList e;
    const char* nombre = "SIFERE";
    for (const QByteArray& r : Registros(archivo, nombre, e)) {
        // Both layouts agree up to the point of sale; the withholding one is 28 characters longer,
        // 8 for a wider number and 20 for the original number.
        if (!Ancho(r, retenciones ? 79 : 51, nombre, e))
            continue;
        const QString quien = QStringLiteral("SIFERE ") + QString::fromLatin1(r);
        const int jurisdiccion = r.left(3).toInt();
        // The digits are tested as well as the range, since the conversion to a number would
        // tolerate surrounding blanks.
        if (!SoloDigitos(r.left(3)) || jurisdiccion < 901 || jurisdiccion > 924)
            e << quien + QStringLiteral(": the jurisdiction is not 901 to 924");
        CuitConGuiones(r.mid(3, 13), quien, e);
        Fecha(r, 16, QStringLiteral("dd/MM/yyyy"), anio, mes, quien, e);
        Digitos(r, 26, 4, "point of sale", quien, e);
        // The width of the number moves what follows it: the kind is at 46 for withholdings and at
        // 38 for perceptions, with the letter right after it.
        const int nro = retenciones ? 16 : 8;
        Digitos(r, 30, nro, "number", quien, e);
        const char tipo = r[30 + nro];
        if (QByteArray("FDCR").indexOf(tipo) < 0)
            e << quien + QStringLiteral(": the voucher kind is not F, D, C or R");
        // A blank counts as a valid letter.
        if (QByteArray("ABCEMX ").indexOf(r[31 + nro]) < 0)
            e << quien + QStringLiteral(": the letter is not one of the agency's");
        if (retenciones)
            Digitos(r, 48, 20, "original number", quien, e);
        // The amount closes the record in both layouts: 68 + 11 = 79 and 40 + 11 = 51.
        const int desde = retenciones ? 68 : 40;
        const qint64 v = ImporteDecimal(r, desde, 11, quien, e);
        // This works both ways: a credit note must be below zero, so one of 0 is reported too, and
        // any other kind must not be. An unreadable amount counts as 0 and so brings a second
        // message on a credit note.
        if (!retenciones && (v < 0) != (tipo == 'C'))
            e << quien + QStringLiteral(": only a credit note's perception is negative");
        if (total)
            *total += v;
    }
    return e;
}

// The flag tells whether each line has a second date before its closing letter. Taxable bases and
// perceptions are added to separate totals, either of which may be null.
QStringList ReglasArbaPercepciones(bool percibido, const QByteArray& archivo, int anio, int mes, qint64* total,
                                   qint64* base)
{
    QStringList e;
    const char* nombre = "ARBANet perceptions";
    // The design's kinds (F invoice, D debit note, C credit note, R
    // receipt) with their letter: A, B, C or a blank.
    static const QSet<QByteArray> kCodigos = {"FA", "FB", "FC", "F ", "DA", "DB", "DC", "D ",
                                              "CA", "CB", "CC", "C ", "RA", "RB", "RC", "R "};
    for (const QByteArray& r : Registros(archivo, nombre, e)) {
        // Ten characters of date make the difference: 60 + 1 = 61 without it and 60 + 10 + 1 = 71
        // with it.
        if (!Ancho(r, percibido ? 71 : 61, nombre, e))
            continue;
        const QString quien = QStringLiteral("ARBANet ") + QString::fromLatin1(r);
        CuitConGuiones(r.mid(0, 13), quien, e);
        Fecha(r, 13, QStringLiteral("dd/MM/yyyy"), anio, mes, quien, e);
        if (!kCodigos.contains(r.mid(23, 2)))
            e << quien + QStringLiteral(": the voucher code is not one of the agency's");
        Digitos(r, 25, 4, "point of sale", quien, e);
        Digitos(r, 29, 8, "number", quien, e);
        const qint64 b = ImporteDecimal(r, 37, 12, quien, e);
        const qint64 v = ImporteDecimal(r, 49, 11, quien, e);
        if (percibido)
            Fecha(r, 60, QStringLiteral("dd/MM/yyyy"), anio, mes, quien, e);
        // Taken from the right end, so the same test serves both widths.
        if (r.right(1) != "A")
            e << quien + QStringLiteral(": the line does not end with A");
        if (total)
            *total += v;
        if (base)
            *base += b;
    }
    return e;
}

QStringList ReglasArbaRetenciones(const QByteArray& archivo, int anio, int mes, qint64* total)
{
    QStringList e;
    const char* nombre = "ARBANet withholdings";
    for (const QByteArray& r : Registros(archivo, nombre, e)) {
        // The amount ends at 35 + 11 = 46 and the closing letter is the last character. There is
        // no taxable base in this layout.
        if (!Ancho(r, 47, nombre, e))
            continue;
        const QString quien = QStringLiteral("ARBANet ") + QString::fromLatin1(r);
        CuitConGuiones(r.mid(0, 13), quien, e);
        Fecha(r, 13, QStringLiteral("dd/MM/yyyy"), anio, mes, quien, e);
        Digitos(r, 23, 4, "point of sale", quien, e);
        Digitos(r, 27, 8, "number", quien, e);
        const qint64 v = ImporteDecimal(r, 35, 11, quien, e);
        if (r.right(1) != "A")
            e << quien + QStringLiteral(": the line does not end with A");
        if (total)
            *total += v;
    }
    return e;
}

QStringList ReglasServiciosPublicos(const QByteArray& archivo, int anio, int mes, qint64* total)
{
    QStringList e;
    const char* nombre = "public utilities";
    for (const QByteArray& r : Registros(archivo, nombre, e)) {
        if (!Ancho(r, 1455, nombre, e))
            continue;
        // Only the voucher's identifying fields go into the messages, as the whole record has 1455
        // characters.
        const QString quien = QStringLiteral("public utilities ") + QString::fromLatin1(r.left(66));
        Digitos(r, 0, 3, "voucher code", quien, e);
        Digitos(r, 3, 5, "point of sale", quien, e);
        Digitos(r, 8, 8, "number", quien, e);
        Digitos(r, 16, 50, "number", quien, e);
        // Eight zeros are digits and pass the test above, so a missing number needs a test of its
        // own.
        if (r.mid(8, 8) == "00000000")
            e << quien + QStringLiteral(": a voucher without its number");
        Fecha(r, 66, QStringLiteral("yyyyMMdd"), anio, mes, quien, e);
        Digitos(r, 76, 2, "document", quien, e);
        // Documento looks only at ids under two codes, so this test covers the field for all the
        // others.
        Digitos(r, 78, 20, "tax id", quien, e);
        Documento(r.mid(76, 2), r.mid(78, 20), quien, e);
        qint64 v = 0;
        // Three amounts make up the record's total. They are written in cents without a separator,
        // unlike those of the SIAP and ARBANet files, and their starts are unevenly spaced because
        // other characters stand between them.
        for (int desde : {1070, 1086, 1103})
            v += Importe(r, desde, 15, quien, e);
        if (total)
            *total += v;
    }
    return e;
}

} // namespace trv::test
