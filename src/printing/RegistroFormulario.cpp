/*
 * Converts form definitions between their fixed-size binary record and the in-memory structure, in
 * both directions and for three layouts. A table of offsets per layout drives one reading routine
 * and one writing routine, so the layouts differ only in that table and in the few fields that
 * depend on it. Loading a file picks the layout from the file's size, empties the destination,
 * decodes into it and empties it again on failure. Faults found inside a record travel as a
 * private exception type that knows the field, and the public functions turn it into an error that
 * also names the file. The check of positions and sizes is a separate call, which loading does not
 * make.
 */
#include "printing/RegistroFormulario.h"

#include "core/seam/AppError.h"
#include "core/text/Cp1252.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace trv {
namespace {

// Where the parts of a record start in each layout.
struct Disposicion {
    // Offsets are in bytes from the start of the record and point at element 1 of each array.
    qint64 tam;
    bool cabeceraLarga; // LargoMaxDescripcionCpto and EsMultiPage at 18, 19
    qint64 items;
    qint64 cuadros;
    qint64 tamCuadro; // 132 with the fill colour, 128 without
    qint64 imagenes;
    qint64 barCodes;
    qint64 memos; // -1: none
};

// Element sizes include alignment gaps: a text of 100 takes bytes 0 to 100 with its length byte,
// the integers start at 104, and an image ends after four of them, at 120.
constexpr qint64 kTamItem = 236;
constexpr qint64 kTamImagen = 120;
constexpr qint64 kTamBarCode = 236;
constexpr qint64 kTamMemo = 236;

// Each offset is the previous one plus count times size. For V1: 18 + 512 * 236 = 120850, + 255 *
// 128 = 153490, + 255 * 120 = 184090, + 255 * 236 = 244270, which is the whole record.
constexpr Disposicion kV1{kTamRegFormV1, false, 18, 120850, 128, 153490, 184090, -1};
constexpr Disposicion kV2{kTamRegFormV2, true, 20, 120852, 128, 153492, 184092, 244272};
constexpr Disposicion kV21{kTamRegFormV21, true, 20, 120852, 132, 154512, 185112, 245292};

// Each part follows the one before it and the last one ends the record.
constexpr bool Encadenada(const Disposicion& d)
{
    // Without memos the bar codes must end exactly at the record's size; with them the memos start
    // at this point and must end there instead.
    const qint64 finBarCodes = d.barCodes + kCantBarCodesFrm * kTamBarCode;
    return d.items == (d.cabeceraLarga ? 20 : 18) && d.cuadros == d.items + kCantItemsFrm * kTamItem &&
           d.imagenes == d.cuadros + kCantCuadrosFrm * d.tamCuadro &&
           d.barCodes == d.imagenes + kCantImagenesFrm * kTamImagen &&
           (d.memos < 0 ? finBarCodes == d.tam : d.memos == finBarCodes && d.memos + kCantMemosFrm * kTamMemo == d.tam);
}
// A change to a count, an element size or an offset that does not agree with the rest stops the
// build here, before any file can be misread.
static_assert(Encadenada(kV1) && Encadenada(kV2) && Encadenada(kV21));

const Disposicion& DisposicionDe(TVersionFrm version)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new layout; V21 leaves the switch and takes the final return.
    switch (version) {
    case TVersionFrm::V1: return kV1;
    case TVersionFrm::V2: return kV2;
    case TVersionFrm::V21: break;
    }
    return kV21;
}

// The name of a field, put together only when an error tells it:
// "Items[12].Caption", or the header field alone.
struct NombreCampo {
    // Holds bare pointers, so making one for each field builds no string. The pointers must
    // outlive the object; the callers here pass literals. A null arreglo marks a header field, and
    // i is then ignored.
    const char* arreglo;
    int i;
    const char* campo;
    QString texto() const
    {
        if (!arreglo)
            return QLatin1String(campo);
        return QStringLiteral("%1[%2].%3").arg(QLatin1String(arreglo)).arg(i).arg(QLatin1String(campo));
    }
};

// A fault of the record, told with the field it was found in; the reader
// of the file puts the file's name before it.
class Danado : public AppError {
public:
    // Being a type of its own, it lets the catch blocks below add the file's name to these faults
    // alone; any other AppError passes through unchanged.
    explicit Danado(const QString& detalle) : AppError(detalle) {}
};

// Reads fields of one record; every offset is checked against its size.
class Lector {
public:
    // Keeps a reference, not a copy: the byte array must outlive the reader.
    explicit Lector(const QByteArray& bytes) : m_bytes(bytes) {}

    quint8 Byte(qint64 off) const
    {
        Verificar(off, 1);
        return quint8(m_bytes.at(off));
    }
    // Low byte first: 29 01 in hexadecimal reads as 0x0129, or 297.
    quint16 Word(qint64 off) const { return quint16(Byte(off) | (Byte(off + 1) << 8)); }
    qint32 Integer(qint64 off) const
    {
        // Each byte is widened to quint32 before the shift, because a top byte of 0x80 or more
        // would not fit a signed int. FF FF FF FF reads as -1.
        return qint32(quint32(Byte(off)) | (quint32(Byte(off + 1)) << 8) | (quint32(Byte(off + 2)) << 16) |
                      (quint32(Byte(off + 3)) << 24));
    }
    template <int N>
    void Texto(qint64 off, FixedText<N>& destino, const NombreCampo& campo) const
    {
        // The length comes from the file and can be up to 255, so it is compared with the field's
        // capacity before anything is copied: 100 passes in a field of 100, 101 throws. A larger
        // length would otherwise take in the bytes of the fields that follow.
        const int largo = Byte(off);
        if (largo > N)
            throw Danado(QStringLiteral("el texto de %1 dice tener %2 caracteres y su campo admite %3")
                             .arg(campo.texto())
                             .arg(largo)
                             .arg(N));
        // Needed because mid() quietly shortens a range that runs past the end; this makes it an
        // error.
        Verificar(off + 1, largo);
        destino = FromCp1252(m_bytes.mid(off + 1, largo));
    }

private:
    void Verificar(qint64 off, qint64 largo) const
    {
        // The sum may equal the size, which is the case of a field that ends on the record's last
        // byte.
        if (off < 0 || largo < 0 || off + largo > m_bytes.size())
            throw Danado(QStringLiteral("un campo queda fuera del registro (byte %1)").arg(off));
    }
    const QByteArray& m_bytes;
};

// Writes fields into a zero-filled record.
class Escritor {
public:
    // Starting from zeros fixes the value of alignment gaps and of the bytes after each text, so
    // equal definitions encode to equal bytes.
    explicit Escritor(qint64 tam) : m_bytes(tam, '\0') {}
    QByteArray bytes() const { return m_bytes; }

    // The setters go through Lugar, whose range check is only an assertion: the offsets come from
    // the layout table, not from a file.
    void Byte(qint64 off, quint8 v) { Lugar(off, 1)[0] = char(v); }
    void Word(qint64 off, quint16 v) { qToLittleEndian<quint16>(v, Lugar(off, 2)); }
    void Integer(qint64 off, qint32 v) { qToLittleEndian<qint32>(v, Lugar(off, 4)); }
    template <int N>
    void Texto(qint64 off, const FixedText<N>& texto, const NombreCampo& campo)
    {
        const QString s = texto.str();
        // Checked before converting, so that a character without a place in the code page is
        // reported and not replaced. The error is a plain AppError because the text comes from
        // memory and there is no file to name.
        if (!IsCp1252(s))
            throw AppError(QStringLiteral("El texto de %1 del formulario tiene caracteres que no se pueden "
                                          "escribir en Windows-1252: %2")
                               .arg(campo.texto(), s));
        const QByteArray b = ToCp1252(s);
        Q_ASSERT(b.size() <= N); // FixedText<N> holds at most N characters
        char* p = Lugar(off, 1 + b.size());
        // The length byte counts only the characters, not itself; with fields of at most 100 it
        // fits in one byte.
        p[0] = char(b.size());
        std::copy(b.constBegin(), b.constEnd(), p + 1);
    }

private:
    char* Lugar(qint64 off, qint64 largo)
    {
        // Assertions are normally compiled out of release builds, so a new field must have an
        // offset inside the record by construction.
        Q_ASSERT(off >= 0 && off + largo <= m_bytes.size());
        return m_bytes.data() + off;
    }
    QByteArray m_bytes;
};

// Items and memos share their layout; only the name of the first field differs.
template <typename T>
void LeerItem(const Lector& l, qint64 b, T& e, FixedText<100>& nombre, const NombreCampo& campoNombre,
              const NombreCampo& campoFuente)
{
    // b is the start of the element. The two texts fill bytes 0 to 100 and 120 to 220, the
    // alignment follows at once at 221, and 222 and 223 are a gap that brings the next integer to
    // 224.
    l.Texto(b, nombre, campoNombre);
    e.Top = l.Integer(b + 104);
    e.Left = l.Integer(b + 108);
    e.Height = l.Integer(b + 112);
    e.Width = l.Integer(b + 116);
    l.Texto(b + 120, e.FontName, campoFuente);
    e.Alignment = l.Byte(b + 221);
    e.FontSize = l.Integer(b + 224);
    e.FontColor = l.Integer(b + 228);
    e.FontStyle = l.Byte(b + 232);
    e.FontCharset = l.Byte(b + 233);
}

// Mirror of LeerItem: an offset changed in one must be changed in the other, or a definition will
// not survive being written and read back.
template <typename T>
void EscribirItem(Escritor& w, qint64 b, const T& e, const FixedText<100>& nombre, const NombreCampo& campoNombre,
                  const NombreCampo& campoFuente)
{
    w.Texto(b, nombre, campoNombre);
    w.Integer(b + 104, e.Top);
    w.Integer(b + 108, e.Left);
    w.Integer(b + 112, e.Height);
    w.Integer(b + 116, e.Width);
    w.Texto(b + 120, e.FontName, campoFuente);
    w.Byte(b + 221, e.Alignment);
    w.Integer(b + 224, e.FontSize);
    w.Integer(b + 228, e.FontColor);
    w.Byte(b + 232, e.FontStyle);
    w.Byte(b + 233, e.FontCharset);
}

// Fills the record in file order and throws at the first bad field, so the fields before it have
// already been overwritten. The header offsets up to 17 are the same in the three layouts.
void Leer(const Lector& l, const Disposicion& d, TRegistroFormularioV21& reg)
{
    l.Texto(0, reg.Version, NombreCampo{nullptr, 0, "Version"});
    reg.TipoHoja = l.Byte(11);
    reg.PaginaAnchoMM = l.Word(12);
    reg.PaginaAltoMM = l.Word(14);
    reg.Orientacion = l.Byte(16);
    reg.Renglones = l.Byte(17);
    // In V1 the first item already starts at byte 18, so these two fields get fixed values there
    // and are not read.
    reg.LargoMaxDescripcionCpto = d.cabeceraLarga ? l.Byte(18) : 0;
    reg.EsMultiPage = d.cabeceraLarga ? l.Byte(19) != 0 : false;

    // The arrays count from 1 and the file from 0, hence i - 1. In V2 item 1 is at 20 and item 512
    // at 20 + 511 * 236 = 120616, ending at 120852 where the boxes start.
    for (int i = 1; i <= kCantItemsFrm; ++i) {
        TRegistroItems& e = reg.Items[i];
        LeerItem(l, d.items + (i - 1) * kTamItem, e, e.Caption, NombreCampo{"Items", i, "Caption"},
                 NombreCampo{"Items", i, "FontName"});
    }
    for (int i = 1; i <= kCantCuadrosFrm; ++i) {
        TRegistroCuadros& e = reg.Cuadros[i];
        // The step depends on the layout: box 2 starts at 120980 in V2 and at 120984 in V21.
        const qint64 b = d.cuadros + (i - 1) * d.tamCuadro;
        l.Texto(b, e.Name, NombreCampo{"Cuadros", i, "Name"});
        e.Top = l.Integer(b + 104);
        e.Left = l.Integer(b + 108);
        e.Height = l.Integer(b + 112);
        e.Width = l.Integer(b + 116);
        e.Grosor = l.Integer(b + 120);
        e.Estilo = l.Byte(b + 124);
        // With boxes of 128 bytes, b + 128 is already the next element, so the colour is read only
        // when the box has room for it.
        e.Color = d.tamCuadro >= 132 ? l.Integer(b + 128) : 0;
    }
    for (int i = 1; i <= kCantImagenesFrm; ++i) {
        TRegistroImagenes& e = reg.Imagenes[i];
        const qint64 b = d.imagenes + (i - 1) * kTamImagen;
        l.Texto(b, e.Name, NombreCampo{"Imagenes", i, "Name"});
        e.Top = l.Integer(b + 104);
        e.Left = l.Integer(b + 108);
        e.Height = l.Integer(b + 112);
        e.Width = l.Integer(b + 116);
    }
    for (int i = 1; i <= kCantBarCodesFrm; ++i) {
        TRegistroBarCode& e = reg.BarCodes[i];
        const qint64 b = d.barCodes + (i - 1) * kTamBarCode;
        // Same offsets as an item, except that byte 221 is not read, as bar codes have no
        // alignment, and bytes 234 and 235, which items leave unread, carry two more fields.
        l.Texto(b, e.BarCode, NombreCampo{"BarCodes", i, "BarCode"});
        e.Top = l.Integer(b + 104);
        e.Left = l.Integer(b + 108);
        e.Height = l.Integer(b + 112);
        e.Width = l.Integer(b + 116);
        l.Texto(b + 120, e.FontName, NombreCampo{"BarCodes", i, "FontName"});
        e.FontSize = l.Integer(b + 224);
        e.FontColor = l.Integer(b + 228);
        e.FontStyle = l.Byte(b + 232);
        e.FontCharset = l.Byte(b + 233);
        e.ShowLabels = l.Byte(b + 234) != 0;
        e.TypeBarCode = l.Byte(b + 235);
    }
    // For V1 reg.Memos is not touched at all and keeps whatever it held; LeerArchivoFormulario
    // empties the record beforehand, and a direct caller of DecodificarFormulario has to do the
    // same.
    if (d.memos >= 0) {
        for (int i = 1; i <= kCantMemosFrm; ++i) {
            TRegistroMemos& e = reg.Memos[i];
            LeerItem(l, d.memos + (i - 1) * kTamMemo, e, e.Name, NombreCampo{"Memos", i, "Name"},
                     NombreCampo{"Memos", i, "FontName"});
        }
    }
}

const TRegistroFormularioV21& RegistroVacio()
{
    // Built once, on first use, and kept on the heap; each emptying copies from it instead of
    // building another record on the stack.
    static const auto vacio = std::make_unique<const TRegistroFormularioV21>();
    return *vacio;
}

} // namespace

qint64 TamRegistroFormulario(TVersionFrm version) { return DisposicionDe(version).tam; }

QString NombreVersionFrm(TVersionFrm version)
{
    switch (version) {
    case TVersionFrm::V1: return QStringLiteral("V1");
    case TVersionFrm::V2: return QStringLiteral("V2");
    case TVersionFrm::V21: break;
    }
    return QStringLiteral("V21");
}

void VaciarRegistroFormulario(TRegistroFormularioV21& reg) { reg = RegistroVacio(); }

namespace {

QString EncabezadoDanado(const QString& nombre)
{
    // Shared by the size, field and measure errors, so that they all open alike; the detail is
    // appended after the colon.
    return QStringLiteral("El formulario de impresión %1 está dañado: ").arg(nombre);
}

// The first place or size of the element beyond the bound, told with its field.
template <typename T>
void VerificarMedidas(const T& e, const char* arreglo, int i)
{
    // The order of this table decides which field is reported when several are out of range.
    const struct {
        const char* campo;
        qint32 valor;
    } medidas[] = {{"Top", e.Top}, {"Left", e.Left}, {"Height", e.Height}, {"Width", e.Width}};
    for (const auto& m : medidas)
        if (m.valor < -kMaxMedidaFrm || m.valor > kMaxMedidaFrm)
            throw Danado(QStringLiteral("%1 vale %2, fuera de lo que cabe en una página (de -%3 a %3)")
                             .arg(NombreCampo{arreglo, i, m.campo}.texto())
                             .arg(m.valor)
                             .arg(kMaxMedidaFrm));
}

} // namespace

void VerificarMedidasFormulario(const TRegistroFormularioV21& reg, const QString& nombre)
{
    try {
        // Elements without a name are skipped, whatever their numbers. An item made only of spaces
        // is still checked, since its caption is not trimmed, while the other arrays treat a blank
        // name as empty. Memos are not checked.
        for (int i = 1; i <= kCantItemsFrm; ++i)
            if (!reg.Items[i].Caption.str().isEmpty())
                VerificarMedidas(reg.Items[i], "Items", i);
        for (int i = 1; i <= kCantCuadrosFrm; ++i)
            if (!reg.Cuadros[i].Name.str().trimmed().isEmpty())
                VerificarMedidas(reg.Cuadros[i], "Cuadros", i);
        for (int i = 1; i <= kCantImagenesFrm; ++i)
            if (!reg.Imagenes[i].Name.str().trimmed().isEmpty())
                VerificarMedidas(reg.Imagenes[i], "Imagenes", i);
        for (int i = 1; i <= kCantBarCodesFrm; ++i)
            if (!reg.BarCodes[i].BarCode.str().trimmed().isEmpty())
                VerificarMedidas(reg.BarCodes[i], "BarCodes", i);
    } catch (const Danado& e) {
        // The field's fault arrives without the file's name, which is known only at this level.
        throw AppError(EncabezadoDanado(nombre) + e.text());
    }
}

void DecodificarFormulario(const QByteArray& bytes, TVersionFrm version, const QString& nombre,
                           TRegistroFormularioV21& reg)
{
    const Disposicion& d = DisposicionDe(version);
    const QString encabezado = EncabezadoDanado(nombre);
    // Comparing the whole size first means that the offsets of the chosen layout all fall inside
    // the bytes; what remains to be judged field by field is mainly the text lengths.
    if (bytes.size() != d.tam)
        throw AppError(encabezado + QStringLiteral("tiene %1 bytes y un registro %2 tiene %3")
                                        .arg(bytes.size())
                                        .arg(NombreVersionFrm(version))
                                        .arg(d.tam));
    try {
        // The temporary reader lives until Leer returns, and bytes outlives both.
        Leer(Lector(bytes), d, reg);
    } catch (const Danado& e) {
        throw AppError(encabezado + e.text());
    }
}

QByteArray CodificarFormulario(const TRegistroFormularioV21& reg, TVersionFrm version)
{
    // Writes the same offsets that Leer reads. Encoding as V1 drops the two extra header fields,
    // the box colours and the memos; V2 drops only the colours.
    const Disposicion& d = DisposicionDe(version);
    Escritor w(d.tam);
    w.Texto(0, reg.Version, NombreCampo{nullptr, 0, "Version"});
    w.Byte(11, reg.TipoHoja);
    w.Word(12, reg.PaginaAnchoMM);
    w.Word(14, reg.PaginaAltoMM);
    w.Byte(16, reg.Orientacion);
    w.Byte(17, reg.Renglones);
    // In V1 bytes 18 and 19 are the start of the first item's caption, so nothing of the header
    // may be written there.
    if (d.cabeceraLarga) {
        w.Byte(18, reg.LargoMaxDescripcionCpto);
        w.Byte(19, reg.EsMultiPage ? 1 : 0);
    }
    for (int i = 1; i <= kCantItemsFrm; ++i) {
        const TRegistroItems& e = reg.Items[i];
        EscribirItem(w, d.items + (i - 1) * kTamItem, e, e.Caption, NombreCampo{"Items", i, "Caption"},
                     NombreCampo{"Items", i, "FontName"});
    }
    for (int i = 1; i <= kCantCuadrosFrm; ++i) {
        const TRegistroCuadros& e = reg.Cuadros[i];
        const qint64 b = d.cuadros + (i - 1) * d.tamCuadro;
        w.Texto(b, e.Name, NombreCampo{"Cuadros", i, "Name"});
        w.Integer(b + 104, e.Top);
        w.Integer(b + 108, e.Left);
        w.Integer(b + 112, e.Height);
        w.Integer(b + 116, e.Width);
        w.Integer(b + 120, e.Grosor);
        w.Byte(b + 124, e.Estilo);
        // With boxes of 128 bytes this would land on the next box's name, or on the first image's
        // after the last box.
        if (d.tamCuadro >= 132)
            w.Integer(b + 128, e.Color);
    }
    for (int i = 1; i <= kCantImagenesFrm; ++i) {
        const TRegistroImagenes& e = reg.Imagenes[i];
        const qint64 b = d.imagenes + (i - 1) * kTamImagen;
        w.Texto(b, e.Name, NombreCampo{"Imagenes", i, "Name"});
        w.Integer(b + 104, e.Top);
        w.Integer(b + 108, e.Left);
        w.Integer(b + 112, e.Height);
        w.Integer(b + 116, e.Width);
    }
    for (int i = 1; i <= kCantBarCodesFrm; ++i) {
        const TRegistroBarCode& e = reg.BarCodes[i];
        const qint64 b = d.barCodes + (i - 1) * kTamBarCode;
        w.Texto(b, e.BarCode, NombreCampo{"BarCodes", i, "BarCode"});
        w.Integer(b + 104, e.Top);
        w.Integer(b + 108, e.Left);
        w.Integer(b + 112, e.Height);
        w.Integer(b + 116, e.Width);
        w.Texto(b + 120, e.FontName, NombreCampo{"BarCodes", i, "FontName"});
        w.Integer(b + 224, e.FontSize);
        w.Integer(b + 228, e.FontColor);
        w.Byte(b + 232, e.FontStyle);
        w.Byte(b + 233, e.FontCharset);
        w.Byte(b + 234, e.ShowLabels ? 1 : 0);
        w.Byte(b + 235, e.TypeBarCode);
    }
    // A negative offset marks a layout without memos and must not reach the arithmetic below.
    if (d.memos >= 0) {
        for (int i = 1; i <= kCantMemosFrm; ++i) {
            const TRegistroMemos& e = reg.Memos[i];
            EscribirItem(w, d.memos + (i - 1) * kTamMemo, e, e.Name, NombreCampo{"Memos", i, "Name"},
                         NombreCampo{"Memos", i, "FontName"});
        }
    }
    return w.bytes();
}

// Errors found before decoding leave reg as it was, and a decoding error leaves it empty, so the
// caller does not see a half-filled form. Positions and sizes are not checked here: that takes a
// call to VerificarMedidasFormulario.
TVersionFrm LeerArchivoFormulario(const QString& nombre, TRegistroFormularioV21& reg)
{
    QFile f(nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("No se puede leer el formulario de impresión %1: %2").arg(nombre, f.errorString()));
    const qint64 tam = f.size();
    TVersionFrm version;
    // The three sizes are different, so the size alone settles the layout; the Version text inside
    // the record is not consulted.
    if (tam == kTamRegFormV21)
        version = TVersionFrm::V21;
    else if (tam == kTamRegFormV2)
        version = TVersionFrm::V2;
    else if (tam == kTamRegFormV1)
        version = TVersionFrm::V1;
    else
        throw AppError(QStringLiteral("El formulario de impresión %1 tiene %2 bytes: un formulario V21 tiene "
                                      "%3, uno V2 %4 y uno V1 %5")
                           .arg(nombre)
                           .arg(tam)
                           .arg(kTamRegFormV21)
                           .arg(kTamRegFormV2)
                           .arg(kTamRegFormV1));
    const QByteArray bytes = f.read(tam);
    // A read can return fewer bytes than asked for; this is reported as a reading error and not as
    // a damaged form.
    if (bytes.size() != tam)
        throw AppError(
            QStringLiteral("No se puede leer el formulario de impresión %1: %2").arg(nombre, f.errorString()));
    // Clears what an earlier form left behind, which matters for V1, whose decoding does not write
    // the memos.
    VaciarRegistroFormulario(reg);
    try {
        DecodificarFormulario(bytes, version, nombre, reg);
    } catch (...) {
        // Catches every exception, not just AppError, so that running out of memory midway also
        // leaves an empty record; the original exception then continues.
        VaciarRegistroFormulario(reg);
        throw;
    }
    return version;
}

} // namespace trv
