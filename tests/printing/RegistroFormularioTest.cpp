// The byte layout of form files: every offset below is worked out by hand
// from the record layouts (header, 512 items of 236 bytes, 255 boxes of 132
// or 128, 255 pictures of 120, 255 bar codes of 236, 255 memos of 236).
#include "FormulariosPrueba.h"

#include "core/seam/AppError.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// A short string as written: the length byte, then the Windows-1252 text.
QByteArray Corto(const QByteArray& cp1252) { return char(cp1252.size()) + cp1252; }

// The least significant byte goes first: 300 is 0x012C and gives 2C 01 00 00. Shifting the value
// makes the result independent of the byte order of the machine that runs the test.
QByteArray LE32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// Taking int values lets the tables write bytes above 127, such as 0xF0, without a cast at each
// place; the conversion to char keeps the bit pattern.
QByteArray Bytes(std::initializer_list<int> l)
{
    QByteArray b;
    for (int v : l)
        b += char(v);
    return b;
}

// One expected stretch of a file: where it starts, counted from the file's first byte, what stands
// there, and the name shown when it does not match.
struct Esperado {
    qint64 offset;
    QByteArray bytes;
    const char* que;
};

void VerificarBytes(const QByteArray& archivo, const std::vector<Esperado>& casos)
{
    for (const Esperado& c : casos) {
        // The range is checked first because mid() silently returns fewer bytes at the end of the
        // file. A failed ASSERT leaves only this helper, so the remaining entries are not
        // compared, but the calling test goes on.
        ASSERT_LE(c.offset + c.bytes.size(), archivo.size()) << c.que;
        EXPECT_EQ(archivo.mid(c.offset, c.bytes.size()).toHex(' '), c.bytes.toHex(' ')) << c.que << " at " << c.offset;
    }
}

// These two header fields exist in V2 and V21 but not in V1. The text is a fragment of a JSON
// object, hence the comma at its end.
const char* kCabeceraLarga = R"("LargoMaxDescripcionCpto": 60, "EsMultiPage": true,)";

} // namespace

// Item n starts at 20 + (n - 1) * 236, so item 512 is at 120616. The other tables follow without
// gaps: boxes at 20 + 512 * 236 = 120852, pictures at 120852 + 255 * 132 = 154512, bar codes at
// 154512 + 255 * 120 = 185112 and memos at 185112 + 255 * 236 = 245292. The last memo ends at
// 305472, the file's size.
TEST(RegistroFormulario, V21FieldsStandWhereTheLayoutPutsThem)
{
    const QByteArray f = BytesDeDescripcion(DescripcionFactura("V21", kCabeceraLarga));
    ASSERT_EQ(f.size(), 305472);
    // Within an item the caption takes 101 bytes and 3 of padding, the four numbers start at 104,
    // the font name at 120, the alignment at 221, the size at 224, the colour at 228, and style
    // and charset at 232 and 233. Item 1's top is therefore at 20 + 104 = 124.
    VerificarBytes(
        f, {
               {0, Corto("V21"), "Version"},
               {11, Bytes({9}), "TipoHoja A4"},
               {12, Bytes({0xD2, 0x00, 0x29, 0x01}), "width 210, height 297"},
               {16, Bytes({0, 12, 60, 1}), "Orientacion, Renglones, LargoMaxDescripcionCpto, EsMultiPage"},
               {20, Corto("NombreEmisor"), "item 1 caption"},
               {33, QByteArray(91, '\0'), "item 1: after the caption and the padding"},
               {124, LE32(40) + LE32(30) + LE32(24) + LE32(300), "item 1 top, left, height, width"},
               {140, Corto("Arial"), "item 1 font"},
               {241, Bytes({0, 0, 0}), "item 1 alignment and padding"},
               {244, LE32(14) + LE32(0) + Bytes({1, 0, 0, 0}), "item 1 size, colour, style, charset, padding"},
               {256, Corto("CantidadRn"), "item 2 caption"},
               {360, LE32(320), "item 2 top"},
               {368, LE32(18), "item 2 height"},
               {376, Corto("Courier New"), "item 2 font"},
               {477, Bytes({1}), "item 2 right-aligned"},
               {484, LE32(8388608), "item 2 colour"},
               {2852, Corto("Se\xF1or/es:"), "item 13 caption in Windows-1252"},
               {3085, Bytes({1}), "item 13 charset"},
               {120616, Corto("TotalComprobante"), "item 512 caption"},
               {120844, LE32(255) + Bytes({5, 0}), "item 512 colour and style"},
               {120852, Corto("MarcoCabecera"), "box 1"},
               {120972, LE32(2) + Bytes({0, 0, 0, 0}) + Bytes({0xF0, 0xF0, 0xF0, 0}), "box 1 width, style, colour"},
               {120984, Bytes({0}), "box 2 empty"},
               {121116, Corto("MarcoTotales"), "box 3"},
               {121232, LE32(174), "box 3 width"},
               {121240, Bytes({2}), "box 3 style"},
               {121244, LE32(16777215), "box 3 colour"},
               {154512, Corto("logo_ferreteria.bmp"), "picture 1"},
               {154624, LE32(80), "picture 1 height"},
               {184992, Corto("pie.jpg"), "picture 255"},
               {185108, LE32(754), "picture 255 width"},
               {185112, Corto("CodBarrasAFIP"), "bar code 1"},
               {185346, Bytes({1, 11}), "bar code 1 labels, interleaved 2 of 5"},
               {185348, Corto("CodQRAFIP"), "bar code 2"},
               {185583, Bytes({53}), "bar code 2 QR"},
               {245056, Corto("CodBarrasArticuloRn"), "bar code 255"},
               {245168, LE32(30), "bar code 255 height"},
               {245290, Bytes({0, 2}), "bar code 255 no labels, EAN-13"},
               {245292, Corto("Observaciones"), "memo 1"},
               {245516, LE32(8), "memo 1 font size"},
               {305236, QByteArray(236, '\0'), "memo 255 empty"},
           });
}

// Without the 4 colour bytes a box takes 128, so the file is 255 * 4 = 1020 bytes shorter than
// V21. Header and items stay in place, box 2 moves by 4 bytes, and everything from picture 1 on
// moves by the full 1020.
TEST(RegistroFormulario, V2BoxesHaveNoColourAndEverythingAfterThemMoves)
{
    const QByteArray f = BytesDeDescripcion(DescripcionFactura("V2", kCabeceraLarga));
    ASSERT_EQ(f.size(), 304452);
    VerificarBytes(f, {
                          {0, Corto("V2"), "Version"},
                          {16, Bytes({0, 12, 60, 1}), "header"},
                          {20, Corto("NombreEmisor"), "item 1"},
                          {120616, Corto("TotalComprobante"), "item 512"},
                          {120852, Corto("MarcoCabecera"), "box 1"},
                          {120972, LE32(2) + Bytes({0, 0, 0, 0}), "box 1 width and style"},
                          {120980, Bytes({0}), "box 2 starts after 128 bytes"},
                          {121108, Corto("MarcoTotales"), "box 3"},
                          {121232, Bytes({2}), "box 3 style"},
                          {153492, Corto("logo_ferreteria.bmp"), "picture 1"},
                          {183972, Corto("pie.jpg"), "picture 255"},
                          {184092, Corto("CodBarrasAFIP"), "bar code 1"},
                          {244036, Corto("CodBarrasArticuloRn"), "bar code 255"},
                          {244271, Bytes({2}), "bar code 255 symbology"},
                          {244272, Corto("Observaciones"), "memo 1"},
                      });
}

// The header ends after the line count, at 18 bytes instead of 20, so the items and box 1 stand 2
// bytes earlier than in V2. The boxes are the 128-byte ones, and the file ends with the symbology
// of the last bar code.
TEST(RegistroFormulario, V1HasAShortHeaderAndNoMemos)
{
    const QByteArray f = BytesDeDescripcion(DescripcionFactura("V1"));
    ASSERT_EQ(f.size(), 244270);
    VerificarBytes(f, {
                          {0, Corto("V1"), "Version"},
                          {11, Bytes({9, 0xD2, 0x00, 0x29, 0x01, 0, 12}), "header"},
                          {18, Corto("NombreEmisor"), "item 1"},
                          {122, LE32(40), "item 1 top"},
                          {120614, Corto("TotalComprobante"), "item 512"},
                          {120850, Corto("MarcoCabecera"), "box 1"},
                          {121106, Corto("MarcoTotales"), "box 3"},
                          {153490, Corto("logo_ferreteria.bmp"), "picture 1"},
                          {183970, Corto("pie.jpg"), "picture 255"},
                          {184090, Corto("CodBarrasAFIP"), "bar code 1"},
                          {244034, Corto("CodBarrasArticuloRn"), "bar code 255"},
                          {244269, Bytes({2}), "bar code 255 symbology, the last byte"},
                      });
}

// Comparing bytes alone would miss a field that is lost the same way both times, so single fields
// of the decoded record are checked against the description too.
TEST(RegistroFormulario, EachLayoutDecodesToWhatWasDescribedAndEncodesBackToTheSameBytes)
{
    for (const char* formato : {"V21", "V2", "V1"}) {
        SCOPED_TRACE(formato);
        const bool v1 = QByteArray(formato) == "V1";
        auto descrito = NuevoRegistro();
        // The version comes from the description itself and is then used for both encoding and
        // decoding; the bytes are only meaningful together with it.
        const TVersionFrm version =
            FormularioDesdeJson(DescripcionFactura(formato, v1 ? "" : kCabeceraLarga), *descrito);
        const QByteArray bytes = CodificarFormulario(*descrito, version);
        // Decoding goes into a fresh record, so nothing of the described one can make up for a
        // field that was not read.
        auto leido = NuevoRegistro();
        DecodificarFormulario(bytes, version, QStringLiteral("factura.frm"), *leido);
        EXPECT_EQ(CodificarFormulario(*leido, version), bytes);
        EXPECT_EQ(leido->Version.str(), QString::fromLatin1(formato));
        EXPECT_EQ(leido->Renglones, 12);
        // What a layout does not hold comes back as zero, false or an empty text: V1 has neither
        // this length, nor the multi-page mark, nor memos, and only V21 gives a box its colour.
        EXPECT_EQ(leido->LargoMaxDescripcionCpto, v1 ? 0 : 60);
        EXPECT_EQ(leido->EsMultiPage, !v1);
        // The record's tables are indexed from 1, so an index is the item number used in the
        // offset tests.
        EXPECT_EQ(leido->Items[13].Caption.str(), QStringLiteral("Señor/es:"));
        EXPECT_EQ(leido->Items[512].FontStyle, 5);
        EXPECT_EQ(leido->Cuadros[1].Color, QByteArray(formato) == "V21" ? 15790320 : 0);
        EXPECT_EQ(leido->Imagenes[255].Width, 754);
        EXPECT_TRUE(leido->BarCodes[1].ShowLabels);
        EXPECT_EQ(leido->BarCodes[255].TypeBarCode, 2);
        EXPECT_EQ(leido->Memos[1].Name.str(), v1 ? QString() : QStringLiteral("Observaciones"));
    }
}

TEST(RegistroFormulario, BytesAfterATextAndPaddingMeanNothing)
{
    const QByteArray limpio = BytesDeDescripcion(DescripcionFactura("V21"));
    QByteArray sucio = limpio;
    // Item 2 starts at 256. Its caption uses a length byte and 10 letters, 11 of the field's 101
    // bytes, which leaves 90 that carry no meaning.
    sucio.replace(256 + 11, 90, QByteArray(90, 'x'));      // item 2 after "CantidadRn"
    sucio.replace(256 + 101, 3, QByteArray(3, '\xAA'));    // item 2 padding
    sucio.replace(256 + 234, 2, QByteArray(2, '\xBB'));    // item 2 padding at the end
    sucio.replace(120852 + 125, 3, QByteArray(3, '\xCC')); // box 1 padding
    sucio.replace(185112 + 221, 3, QByteArray(3, '\xDD')); // bar code 1 padding
    auto a = NuevoRegistro();
    auto b = NuevoRegistro();
    DecodificarFormulario(limpio, TVersionFrm::V21, QStringLiteral("a.frm"), *a);
    DecodificarFormulario(sucio, TVersionFrm::V21, QStringLiteral("b.frm"), *b);
    // The soiled record encodes to the clean bytes: the leftovers are neither kept in the record
    // nor written back, and the unused places are written as zeros.
    EXPECT_EQ(CodificarFormulario(*b, TVersionFrm::V21), limpio);
}

TEST(RegistroFormulario, ALengthByteBeyondItsFieldIsADamagedFileNamedInTheError)
{
    const QByteArray bueno = BytesDeDescripcion(DescripcionFactura("V21"));
    struct Caso {
        qint64 offset;
        quint8 largo;
        const char* campo;
    };
    // Each offset is the start of a table plus whole records plus the field's place, as in 20 +
    // 511 * 236 + 120 for the font name of item 512. Version holds 10 characters and the other
    // texts 100, so 11 and 101 are the first lengths that no longer fit.
    const Caso casos[] = {
        {0, 11, "Version"},
        {20 + 6 * 236, 101, "Items[7].Caption"},
        {20 + 511 * 236 + 120, 255, "Items[512].FontName"},
        {120852 + 254 * 132, 200, "Cuadros[255].Name"},
        {154512 + 4 * 120, 101, "Imagenes[5].Name"},
        {185112 + 120, 150, "BarCodes[1].FontName"},
        {245292 + 254 * 236 + 120, 101, "Memos[255].FontName"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        QByteArray malo = bueno;
        // Only the length byte changes and the file keeps its size, so the refusal has to come
        // from the field and not from the size check.
        malo[c.offset] = char(c.largo);
        auto reg = NuevoRegistro();
        try {
            DecodificarFormulario(malo, TVersionFrm::V21, QStringLiteral("/formularios/factura_a.frm"), *reg);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            // The message must name both the file and the field; the index in it counts from 1
            // like the record's tables.
            EXPECT_TRUE(e.text().contains(QStringLiteral("/formularios/factura_a.frm"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QLatin1String(c.campo))) << e.text().toStdString();
        }
    }
    // Exactly the field's size is still a text.
    QByteArray lleno = bueno;
    // The field holds "NombreEmisor" and then zeros. With a length of 100 those zeros count as
    // part of the text, hence the size of 100 below.
    lleno[20] = char(100);
    auto reg = NuevoRegistro();
    DecodificarFormulario(lleno, TVersionFrm::V21, QStringLiteral("f.frm"), *reg);
    EXPECT_EQ(reg->Items[1].Caption.size(), 100);
}

// The size has to match the version asked for exactly: a whole V2 file read as V21, a cut one and
// an empty one are all refused.
TEST(RegistroFormulario, ARecordOfTheWrongSizeIsRefused)
{
    auto reg = NuevoRegistro();
    const QByteArray v2 = BytesDeDescripcion(DescripcionFactura("V2"));
    EXPECT_THROW(DecodificarFormulario(v2, TVersionFrm::V21, QStringLiteral("f.frm"), *reg), AppError);
    EXPECT_THROW(DecodificarFormulario(v2.left(1000), TVersionFrm::V2, QStringLiteral("f.frm"), *reg), AppError);
    EXPECT_THROW(DecodificarFormulario(QByteArray(), TVersionFrm::V1, QStringLiteral("f.frm"), *reg), AppError);
}

TEST(RegistroFormulario, TextsAreWrittenInWindows1252AndOthersAreRefused)
{
    auto reg = NuevoRegistro();
    reg->Items[1].Caption = QStringLiteral("Precio € año");
    const QByteArray b = CodificarFormulario(*reg, TVersionFrm::V21);
    // The 12 characters and the length byte make 13 bytes. The euro sign is 0x80 and the ñ 0xF1,
    // one byte each, so the length counts characters of the code page and not UTF-8 bytes.
    EXPECT_EQ(b.mid(20, 13), Corto("Precio \x80 a\xF1o"));
    reg->Items[2].Caption = QStringLiteral("Ω");
    // Omega does not exist in Windows-1252. Encoding throws instead of writing a substitute, so a
    // form is not saved with a changed text.
    EXPECT_THROW(CodificarFormulario(*reg, TVersionFrm::V21), AppError);
}

// The three sizes, 305472, 304452 and 244270, are all different, so the size alone is enough to
// choose the layout.
TEST(RegistroFormulario, AFileIsReadInTheLayoutItsSizeTells)
{
    QTemporaryDir dir;
    auto reg = NuevoRegistro();
    for (const char* formato : {"V21", "V2", "V1"}) {
        const QString archivo = dir.filePath(QStringLiteral("f_%1.frm").arg(QLatin1String(formato)));
        EscribirFormulario(archivo, DescripcionFactura(formato));
        EXPECT_EQ(NombreVersionFrm(LeerArchivoFormulario(archivo, *reg)), QLatin1String(formato));
        EXPECT_EQ(reg->Items[1].Caption.str(), QStringLiteral("NombreEmisor"));
    }
    // Ten bytes more than V21 match no layout. This file and the missing one must both give an
    // error that names the path.
    const QString largo = dir.filePath(QStringLiteral("largo.frm"));
    WriteAll(largo, BytesDeDescripcion(DescripcionFactura("V21")) + QByteArray(10, '\0'));
    const QString faltante = dir.filePath(QStringLiteral("no_existe.frm"));
    for (const QString& malo : {largo, faltante}) {
        try {
            LeerArchivoFormulario(malo, *reg);
            ADD_FAILURE() << "no error for " << malo.toStdString();
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(malo)) << e.text().toStdString();
        }
    }
}
