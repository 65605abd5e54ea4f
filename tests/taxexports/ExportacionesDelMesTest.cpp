// Every export of a realistic month (db/demo/465-exportaciones-octubre.sql,
// the second company's October 2026) through its screen's logic, each file
// held to the agency's rules (support/ReglasAgencia.h) and its amounts to the
// month's rows that belong in it, in pesos.
#include "core/data/DataModule.h"
#include "core/text/Validaciones.h"
#include "support/LeerArchivo.h"
#include "support/ReglasAgencia.h"
#include "support/TestDb.h"
#include "taxexports/ArbaIBB.h"
#include "taxexports/ExportFormato.h"
#include "taxexports/ExportPtosVta.h"
#include "taxexports/SiapIBB.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/LibroIVADigital.h"
#include "taxexports/SiapGanRetEnPagos.h"
#include "taxexports/SiapRetPer.h"
#include "taxexports/SiapServiciosPublicos.h"
#include "taxexports/Sicore.h"
#include "taxexports/Sifere.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

using namespace trv;
using namespace trv::test;

namespace {

constexpr int kAnio = 2026;
constexpr int kMes = 10;
const QString kTextoAnio = QStringLiteral("2026");
constexpr int kIndiceMes = kMes - 1;

// The bytes of the one entry of a zip archive.
QByteArray ContenidoZip(const QString& zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << zip.toStdString();
    return p.readAllStandardOutput();
}

QList<QByteArray> Lineas(const QByteArray& archivo)
{
    QList<QByteArray> l = archivo.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray& x : l)
        x.chop(1);
    return l;
}

bool Contiene(const QList<QByteArray>& lineas, const QByteArray& parte)
{
    for (const QByteArray& l : lineas)
        if (l.contains(parte))
            return true;
    return false;
}

} // namespace

class ExportacionesDelMesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("mesoct"), true); }
    void SetUp() override
    {
        ConnectModule(schema);
        ASSERT_TRUE(SetIdEntidadActiva(2));
        ASSERT_TRUE(SetIdSucursalActiva(3));
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { LiberarDataModule(); }

    QString Ruta(const QString& nombre) const { return QDir(dir.path()).filePath(nombre); }
    // The save dialog answered with a file of the folder named as proposed;
    // every question answered with `si`.
    TPreguntasPantalla Responde(bool si = true)
    {
        TPreguntasPantalla p;
        p.ArchivoAGuardar = [this](const FileDialogRequest& r) -> std::optional<QString> {
            return Ruta(QFileInfo(r.path).fileName());
        };
        p.Confirmar = [si](const QString&) { return si; };
        return p;
    }
    static QByteArray Unico(const TResultadoPantalla& r)
    {
        EXPECT_EQ(r.Archivos.size(), 1) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
        return r.Archivos.isEmpty() ? QByteArray() : LeerArchivo(r.Archivos.first());
    }

    static inline QString schema;
    QTemporaryDir dir;
};

// The SIAP members: tax ids from their digits (one stored with blanks), the
// number typed with its point of sale written from its own digits, the dollar
// perception in pesos at the voucher's rate.
TEST_F(ExportacionesDelMesTest, SiapMembers)
{
    const struct {
        TSiap miembro;
        ArchivoSiap reglas;
        qint64 centavos;
        const char* parte; // a field the file must hold
    } casos[] = {
        {TSiap::GananciasRetEnCobros, ArchivoSiap::GananciasRetEnCobros, 1700000, "30-71456789-20000061676101026"},
        {TSiap::IVARetEnCobros, ArchivoSiap::IVARetEnCobros, 168000, "21430-71345678-728/10/20260000000000000044"},
        // 60 dollars at 1452, a credit note's -3000 and the dispatch's 600000.
        {TSiap::IVAPerEnCompras, ArchivoSiap::IVAPerEnCompras, 8712000 - 300000 + 60000000, "0000000087120.00"},
        {TSiap::SUSSRetEnCobros, ArchivoSiap::SUSSRetEnCobros, 552000, "307145678922026/10/10"},
    };
    const TPeriodo mes = PeriodoDelMes(kAnio, kMes);
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.miembro));
        TSiapRetPer siap(c.miembro);
        siap.Abrir({mes.Desde, mes.Hasta});
        const QByteArray archivo = Unico(siap.GenerarArchivo(Responde()));
        qint64 total = 0;
        EXPECT_EQ(ReglasSiap(c.reglas, archivo, kAnio, kMes, &total), QStringList());
        EXPECT_EQ(total, c.centavos);
        EXPECT_TRUE(archivo.contains(c.parte)) << archivo.constData();
    }
    // A range without rows: no empty file, and the user is told.
    QTemporaryDir otra;
    TSiapRetPer siap(TSiap::SUSSRetEnCobros);
    const TPeriodo septiembre = PeriodoDelMes(kAnio, 9);
    siap.Abrir({septiembre.Desde, septiembre.Hasta});
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [&otra](const FileDialogRequest& r) -> std::optional<QString> { return otra.filePath(r.path); };
    const TResultadoPantalla r = siap.GenerarArchivo(p);
    EXPECT_TRUE(r.Archivos.isEmpty());
    EXPECT_EQ(r.TextosMensajes(), QStringList{kSiapSinComprobantes});
    EXPECT_TRUE(QDir(otra.path()).isEmpty());
}

// SIFERE: the certificate's own number, the letter and kind of the invoice
// the collection applied, the dollar perception in pesos, the credit note's
// perception negative, the annulled purchase's row out, the customs
// perception listed as left out.
TEST_F(ExportacionesDelMesTest, SifereBothFiles)
{
    {
        TSifere sifere;
        const TOpcionesSifere o{TOperacionSifere::Retenciones, kIndiceMes, kTextoAnio};
        sifere.Consultar(o);
        const QByteArray archivo = Unico(sifere.GenerarArchivo(o, Responde()));
        qint64 total = 0;
        EXPECT_EQ(ReglasSifere(true, archivo, kAnio, kMes, &total), QStringList());
        EXPECT_EQ(total, 539400);
        EXPECT_EQ(Lineas(archivo),
                  QList<QByteArray>{"90230-71456789-210/10/202600030000000000004521FA00000000001200000102"
                                    "00005394,00"});
    }
    TSifere sifere;
    const TOpcionesSifere o{TOperacionSifere::Percepciones, kIndiceMes, kTextoAnio};
    sifere.Consultar(o);
    const TResultadoPantalla r = sifere.GenerarArchivo(o, Responde());
    const QByteArray archivo = Unico(r);
    qint64 total = 0;
    EXPECT_EQ(ReglasSifere(false, archivo, kAnio, kMes, &total), QStringList());
    EXPECT_EQ(total, 5808000 - 200000);
    EXPECT_EQ(Lineas(archivo), (QList<QByteArray>{"90430-58112233-703/10/2026001500012345FA00058080,00",
                                                  "90430-58112233-718/10/2026001500000456CA-0002000,00"}));
    ASSERT_EQ(r.Omitidas.size(), 1);
    EXPECT_EQ(r.Omitidas[0].Motivo, kSifereMotivoAduana);
    EXPECT_TRUE(r.Omitidas[0].Fila.contains(QStringLiteral("26073IC04005555K"))) << r.Omitidas[0].Fila.toStdString();
}

// ARBANet perceptions: the sale whose base does not fit its field stops the
// file and is named; without it the month passes in both layouts, the
// annulled invoice and the credit invoice not yet authorised left out.
TEST_F(ExportacionesDelMesTest, ArbaPerceptionsInBothLayouts)
{
    {
        TArbaIBBPer per;
        per.Consultar({kIndiceMes, kTextoAnio, true, QString()});
        const TResultadoPantalla r = per.GenerarArchivo(1, Responde());
        EXPECT_TRUE(r.Archivos.isEmpty());
        ASSERT_EQ(r.Omitidas.size(), 1);
        EXPECT_TRUE(r.Omitidas[0].Fila.contains(QStringLiteral("00000103"))) << r.Omitidas[0].Fila.toStdString();
        EXPECT_EQ(r.Omitidas[0].Motivo,
                  QStringLiteral("el importe 1250000000.00 no cabe en los 12 caracteres de su campo."));
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    DtMod->exec(QStringLiteral("UPDATE ComprobantesFacturasOtrosTributos SET Estado = 22 WHERE Id_Comprobante = 903"));
    const auto restaurar = qScopeGuard([] {
        DtMod->exec(
            QStringLiteral("UPDATE ComprobantesFacturasOtrosTributos SET Estado = 20 WHERE Id_Comprobante = 903"));
    });
    for (bool percibido : {true, false}) {
        SCOPED_TRACE(percibido);
        TArbaIBBPer per;
        per.Consultar({kIndiceMes, kTextoAnio, percibido, QString()});
        const TResultadoPantalla r = per.GenerarArchivo(1, Responde());
        ASSERT_EQ(r.Archivos.size(), 1) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
        const QByteArray archivo = ContenidoZip(r.Archivos.first());
        qint64 total = 0, base = 0;
        EXPECT_EQ(ReglasArbaPercepciones(percibido, archivo, kAnio, kMes, &total, &base), QStringList());
        // 901, the dollar 902 at 1450, the credit note 906 and the authorised 909.
        EXPECT_EQ(total, 600000 + 4350000 - 150000 + 900000);
        EXPECT_EQ(base, 20000000 + 145000000 - 5000000 + 30000000);
        const QList<QByteArray> l = Lineas(archivo);
        EXPECT_EQ(l.size(), 4);
        EXPECT_TRUE(Contiene(l, "CA001200000021"));  // the five-digit point of sale's last four
        EXPECT_FALSE(Contiene(l, "00000104"));       // annulled
        EXPECT_FALSE(Contiene(l, "FA001200000000")); // not authorised
        QFile::remove(r.Archivos.first());
    }
}

// ARBANet withholdings of each fortnight; the annulled one is not declared.
TEST_F(ExportacionesDelMesTest, ArbaWithholdingsOfEachFortnight)
{
    const struct {
        bool primera;
        qint64 centavos;
        const char* linea;
    } casos[] = {
        {true, 450000, "30-71987654-006/10/202600120000007100004500.00A"},
        {false, 210000, "30-70123456-822/10/202600120000007200002100.00A"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.primera);
        TArbaIBBRet ret;
        ret.Consultar({kIndiceMes, kTextoAnio, c.primera});
        const QByteArray archivo = Unico(ret.GenerarArchivo(1, Responde(false)));
        qint64 total = 0;
        EXPECT_EQ(ReglasArbaRetenciones(archivo, kAnio, kMes, &total), QStringList());
        EXPECT_EQ(total, c.centavos);
        EXPECT_EQ(Lineas(archivo), QList<QByteArray>{c.linea});
    }
}

// The public-utility return: codes whole, every amount of the dollar sale
// in pesos, the credit invoice not yet authorised left out and listed.
TEST_F(ExportacionesDelMesTest, PublicUtilityReturn)
{
    TSiapServiciosPublicos sp;
    TOpcionesServiciosPublicos o;
    o.IdEntidad = 2;
    o.IndiceMes = kIndiceMes;
    o.TextoAnio = kTextoAnio;
    const TResultadoPantalla r = sp.Exportar(o, Responde(), nullptr);
    const QByteArray archivo = Unico(r);
    qint64 total = 0;
    EXPECT_EQ(ReglasServiciosPublicos(archivo, kAnio, kMes, &total), QStringList());
    // Taxed net, VAT and non-taxed amount of 901, 902 (1210 dollars at
    // 1450), 903, 906, 907, 908 and 909.
    EXPECT_EQ(total, qint64(24200000) + 175450000 + 151250000000 - 6050000 + 484000 + 9680000 + 36300000);
    const QList<QByteArray> l = Lineas(archivo);
    EXPECT_EQ(l.size(), 7);
    EXPECT_TRUE(Contiene(l, "2010001200000007")); // type 201 whole
    ASSERT_EQ(r.Omitidas.size(), 1);
    EXPECT_EQ(r.Omitidas[0].Motivo, kServPubSinAutorizar);
}

// SICORE in every choice and SICORE payments: the VAT certificate, the
// salary withholding and the refund; a refund's base without sign. The VAT
// perceptions suffered under the general regime (493) take no condition,
// the dispatch's under the screen's regime 13; the bank credit's perception
// is named and left out (a bank voucher has no agency voucher code).
TEST_F(ExportacionesDelMesTest, SicoreAndSicorePayments)
{
    const struct {
        TRegimenSicore regimen;
        TOperacionSicore operacion;
        TMetodoSicore metodo;
        int lineas;
    } casos[] = {
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Practicadas, 0},
        {TRegimenSicore::IVA, TOperacionSicore::Percepciones, TMetodoSicore::Sufridas, 3},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, 1},
        {TRegimenSicore::IVA, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, 1},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Practicadas, 3},
        {TRegimenSicore::Ganancias, TOperacionSicore::Retenciones, TMetodoSicore::Sufridas, 1},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        TOpcionesSicore o;
        o.Regimen = c.regimen;
        o.Operacion = c.operacion;
        o.Metodo = c.metodo;
        o.IndiceMes = kIndiceMes;
        o.TextoAnio = kTextoAnio;
        TSicore sicore;
        sicore.Consultar(o);
        TPreguntasPantalla p = Responde();
        p.ArchivoAGuardar = [&](const FileDialogRequest&) -> std::optional<QString> {
            return Ruta(QStringLiteral("sicore-%1.txt").arg(n));
        };
        const TResultadoSicore r = sicore.GenerarArchivo(o, p);
        EXPECT_EQ(r.Lineas, c.lineas);
        const bool sufridas = c.operacion == TOperacionSicore::Percepciones && c.metodo == TMetodoSicore::Sufridas;
        if (sufridas) {
            EXPECT_EQ(r.Omitidas,
                      (QList<TFilaOmitida>{{QStringLiteral("19/10/2026 - ACR 0000-00000318"),
                                            QStringLiteral("es un comprobante bancario, sin código de comprobante de "
                                                           "AFIP.")}}));
            EXPECT_EQ(r.TextosMensajes(), QStringList{MensajeFilasOmitidasSicore(r.Omitidas)});
        } else {
            EXPECT_TRUE(r.Omitidas.isEmpty());
        }
        const QByteArray archivo = LeerArchivo(Ruta(QStringLiteral("sicore-%1.txt").arg(n)));
        const QList<QByteArray> l = Lineas(archivo);
        EXPECT_EQ(l.size(), c.lineas);
        EXPECT_EQ(ReglasSicore(archivo, kAnio, kMes), QStringList());
        if (sufridas) {
            QList<QByteArray> regimenCondicion;
            for (const QByteArray& x : l)
                regimenCondicion << x.mid(48, 3) + ' ' + x.mid(76, 2);
            std::sort(regimenCondicion.begin(), regimenCondicion.end());
            EXPECT_EQ(regimenCondicion, (QList<QByteArray>{"493 00", "493 00", "602 13"}));
        }
        ++n;
    }

    TSiapGanRetEnPagos pagos;
    const TPeriodo mes = PeriodoDelMes(kAnio, kMes);
    pagos.Abrir({2, mes.Desde, mes.Hasta, QStringLiteral("10/2026")});
    const QList<QByteArray> l = Lineas(Unico(pagos.GenerarArchivo(Responde())));
    ASSERT_EQ(l.size(), 4);
    for (const QByteArray& x : l)
        EXPECT_EQ(x.size(), CLargoLineaSiapGanRetEnPagos) << x.constData();
    // The VAT certificate under the VAT tax code, the salary as code 08
    // with the receipt's number, the refund as 03 with both amounts
    // without sign.
    EXPECT_TRUE(Contiene(l, "07678311")) << l.join('\n').constData();
    EXPECT_TRUE(Contiene(l, "0830/10/2026            1234")) << l.join('\n').constData();
    bool devolucion = false;
    for (const QByteArray& x : l)
        if (x.startsWith("03")) {
            devolucion = true;
            EXPECT_FALSE(x.mid(2, 141).contains('-')) << x.constData();
            EXPECT_EQ(x.mid(131, 14), "00000012000201"); // the payment order's point of sale and number
        }
    EXPECT_TRUE(devolucion);
}

// The digital VAT book of the month: the credit invoice still numbered 0 is
// the only voucher left out; the foreign supplier's country CUIT passes; the
// exempt part beside a taxed one goes to the exempt amount.
TEST_F(ExportacionesDelMesTest, VatBookOfTheMonth)
{
    TLibroIVADigital exp;
    TOpcionesLibroIVA op;
    op.IdEntidad = 2;
    op.Mes = kMes;
    op.Anio = kAnio;
    for (TRegistroLibroIVA reg : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
        op.TRegistro = reg;
        const bool compras = reg == TRegistroLibroIVA::Compras;
        const QString cbte = Ruta(compras ? QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")
                                          : QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"));
        TPreguntasPantalla p = Responde();
        p.ArchivoAGuardar = [cbte](const FileDialogRequest&) -> std::optional<QString> { return cbte; };
        ASSERT_TRUE(exp.Exportar(op, p).Exportado)
            << exp.Resultado().TextosMensajes().join(QLatin1Char('|')).toStdString();
        if (compras) {
            EXPECT_EQ(exp.Resultado().IdsINComprasError, QString());
            const QByteArray c = LeerArchivo(cbte);
            EXPECT_EQ(ReglasLibroIVACompras(
                          c, LeerArchivo(Ruta(QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS.TXT"))),
                          LeerArchivo(Ruta(QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA.TXT"))), kAnio,
                          kMes),
                      QStringList());
            const QList<QByteArray> l = Lineas(c);
            EXPECT_EQ(l.size(), 6);
            int vistos = 0;
            for (const QByteArray& x : l) {
                if (x.mid(16, 20) == "00000000000000012399") {
                    ++vistos;
                    EXPECT_EQ(x.mid(134, 15), "000000002000000"); // exempt
                    EXPECT_EQ(x.mid(237, 2), "1 ");               // one rate, not an exempt operation
                }
                // 21 % and 10.5 % beside a non-taxed row: three rates, VAT
                // of its own, not an exempt operation.
                if (x.mid(16, 20) == "00000000000000012402") {
                    ++vistos;
                    EXPECT_EQ(x.mid(237, 2), "3 ");
                }
            }
            EXPECT_EQ(vistos, 2);
        } else {
            EXPECT_EQ(exp.Resultado().IdsINVentasError, QStringLiteral("905"));
            const QByteArray v = LeerArchivo(cbte);
            EXPECT_EQ(ReglasLibroIVAVentas(
                          v, LeerArchivo(Ruta(QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS.TXT"))), kAnio, kMes),
                      QStringList());
            EXPECT_EQ(Lineas(v).size(), 7);
        }
    }
}

// A dollar voucher stands beside its files in pesos: the SICORE grid, the
// gross-income list and the VAT book's result report show what the files
// hold (the voucher's own amount apart, labelled by its currency), and its
// five-digit point of sale whole.
TEST_F(ExportacionesDelMesTest, DollarVouchersShowThePesosTheirFilesHold)
{
    // SICORE: the purchase 921 of 2000 dollars at 1452 with its 60 dollars
    // of VAT perception, on point of sale 00015.
    TOpcionesSicore o;
    o.Operacion = TOperacionSicore::Percepciones;
    o.Metodo = TMetodoSicore::Sufridas;
    o.IndiceMes = kIndiceMes;
    o.TextoAnio = kTextoAnio;
    TSicore sicore;
    sicore.Consultar(o);
    ASSERT_TRUE(sicore.MyQSicore.locate(QStringLiteral("Id_Comprobante"), 921));
    const auto v = [&](const char* campo) { return sicore.MyQSicore.value(QLatin1String(campo)); };
    EXPECT_DOUBLE_EQ(v("BaseImp").toDouble(), 2904000.00);
    EXPECT_DOUBLE_EQ(v("Importe").toDouble(), 87120.00);
    EXPECT_EQ(v("Divisa").toString(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(v("ImporteDivisa").toDouble(), 60.00);
    EXPECT_TRUE(v("Comprobante").toString().endsWith(QStringLiteral("00015-00012345")))
        << v("Comprobante").toString().toStdString();
    TPreguntasPantalla p = Responde();
    p.ArchivoAGuardar = [this](const FileDialogRequest&) -> std::optional<QString> {
        return Ruta(QStringLiteral("sicore.txt"));
    };
    sicore.GenerarArchivo(o, p);
    bool hallada = false;
    for (const QByteArray& l : Lineas(LeerArchivo(Ruta(QStringLiteral("sicore.txt")))))
        if (l.mid(12, 13) == "0001500012345") {
            hallada = true;
            EXPECT_EQ(l.mid(52, 14), FFloat(v("BaseImp").toDouble(), 14).toLatin1()) << l.constData();
            EXPECT_EQ(l.mid(79, 14), FFloat(v("Importe").toDouble(), 14).toLatin1()) << l.constData();
        }
    EXPECT_TRUE(hallada);

    // The gross-income perceptions of the sales: 902's 30 dollars at 1450.
    TSiapIBB lista(TListaIBB::PerEnVentas);
    lista.Consultar({kIndiceMes, kTextoAnio, true, true});
    ASSERT_TRUE(lista.MyQ.locate(QStringLiteral("Id_Comprobante"), 902));
    EXPECT_DOUBLE_EQ(lista.MyQ.value(QStringLiteral("Importe")).toDouble(), 43500.00);
    EXPECT_DOUBLE_EQ(lista.MyQ.value(QStringLiteral("BaseImp")).toDouble(), 1450000.00);
    EXPECT_DOUBLE_EQ(lista.MyQ.value(QStringLiteral("ImporteDivisa")).toDouble(), 30.00);
    EXPECT_TRUE(lista.MyQ.value(QStringLiteral("Comprobante")).toString().contains(QStringLiteral("00012-")));

    // The VAT book: the report's totals are the sums of the files' totals.
    for (TRegistroLibroIVA reg : {TRegistroLibroIVA::Compras, TRegistroLibroIVA::Ventas}) {
        const bool compras = reg == TRegistroLibroIVA::Compras;
        SCOPED_TRACE(compras);
        TLibroIVADigital exp;
        TOpcionesLibroIVA op;
        op.IdEntidad = 2;
        op.Mes = kMes;
        op.Anio = kAnio;
        op.TRegistro = reg;
        const QString cbte = Ruta(compras ? QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE.TXT")
                                          : QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE.TXT"));
        TPreguntasPantalla q = Responde();
        q.ArchivoAGuardar = [cbte](const FileDialogRequest&) -> std::optional<QString> { return cbte; };
        ASSERT_TRUE(exp.Exportar(op, q).Exportado);
        // Each record's total at its rate (purchases are written in their
        // currency with the rate, sales in pesos at rate one), rounded to
        // the cent; credit notes are written without sign, the report adds
        // them with theirs.
        const QSet<int> notasDeCredito = {3, 8, 13, 53, 110, 112, 113, 114, 203, 208, 213};
        qint64 centavos = 0;
        const int corrimiento = compras ? 0 : 4; // a sale's record has four more places before its total
        for (const QByteArray& l : Lineas(LeerArchivo(cbte))) {
            const __int128 total = l.mid(104 + corrimiento, 15).toLongLong();
            const __int128 millonesimos = l.mid(227 + corrimiento, 10).toLongLong();
            const qint64 c = qint64((total * millonesimos + 500000) / 1000000);
            centavos += notasDeCredito.contains(l.mid(8, 3).toInt()) ? -c : c;
        }
        const TResumenLibroIVA r = exp.CalcularResumen();
        EXPECT_NEAR(r.totalOK, double(centavos) / 100.0, 0.001);
        // The report's lines too: each voucher's total as its record holds it.
        qint64 lineas = 0;
        for (const TRVTCompsRes& f : exp.Resultado().VTCompsRes)
            if (!f.EsError)
                lineas += qRound64(f.Total * 100);
        EXPECT_EQ(lineas, centavos);
    }
}

// Every agency file is written for a company whose CUIT carries its check
// digit; one that fails it is told before the file, and the user decides.
TEST_F(ExportacionesDelMesTest, ACompanyCuitThatFailsItsCheckDigitIsToldBeforeTheFile)
{
    ASSERT_TRUE(EsCUITValido(GetNroCUITEntidad(1), false));
    ASSERT_TRUE(EsCUITValido(GetNroCUITEntidad(2), false));
    const QString bueno = GetNroCUITEntidad(2);
    const auto restaurar = qScopeGuard([&] {
        AdminSql(schema, QStringLiteral("UPDATE entidades SET NroCUIT = '%1' WHERE Id_Entidad = 2").arg(bueno));
    });
    const struct {
        const char* cuit;
        bool seguir;
        int preguntas;
        bool archivo;
    } casos[] = {{"20287654325", false, 0, true}, {"20287654329", false, 1, false}, {"20287654329", true, 1, true}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        AdminSql(schema,
                 QStringLiteral("UPDATE entidades SET NroCUIT = '%1' WHERE Id_Entidad = 2").arg(QLatin1String(c.cuit)));
        LiberarDataModule();
        ConnectModule(schema);
        ASSERT_TRUE(SetIdEntidadActiva(2));
        ASSERT_TRUE(SetIdSucursalActiva(3));
        DefinirComprobantesAUtilizar(0);
        TSiapGanRetEnPagos pagos;
        const TPeriodo mes = PeriodoDelMes(kAnio, kMes);
        pagos.Abrir({2, mes.Desde, mes.Hasta, QStringLiteral("10/2026")});
        QStringList preguntas;
        TPreguntasPantalla p = Responde();
        const QString ruta = Ruta(QStringLiteral("cuit-%1.TXT").arg(n));
        p.ArchivoAGuardar = [ruta](const FileDialogRequest&) -> std::optional<QString> { return ruta; };
        p.Confirmar = [](const QString&) { return true; };
        p.ConfirmarPorDefectoNo = [&](const QString& q) {
            preguntas << q;
            return c.seguir;
        };
        pagos.GenerarArchivo(p);
        EXPECT_EQ(preguntas.size(), c.preguntas);
        if (c.preguntas > 0) {
            EXPECT_EQ(preguntas[0], PreguntaCuitEmpresaInvalido(QLatin1String(c.cuit)));
        }
        EXPECT_EQ(QFile::exists(ruta), c.archivo);
        ++n;
    }
}

// The points of sale of the chooser are told apart by their numbers.
TEST(ExportPtosVta, TheChooserShowsEachNumberBesideItsName)
{
    const struct {
        const char* nro;
        const char* desc;
        const char* texto;
    } casos[] = {{"0002", "Mostrador", "0002 - Mostrador"},
                 {"00012", "Mostrador", "00012 - Mostrador"},
                 {"", "Sin número", "Sin número"}};
    for (const auto& c : casos) {
        ItemPtoVta i;
        i.nroPtoVta = QString::fromUtf8(c.nro);
        i.descripcion = QString::fromUtf8(c.desc);
        EXPECT_EQ(i.Texto(), QString::fromUtf8(c.texto));
    }
}
