// Authorising a stored voucher with the system's own client, on the real
// server against the stand-in agency: what is sent (a golden envelope), what
// is stored, amounts whose parts add up to the cent, a reply lost after the
// agency approved, rejections and dropped replies, and the private folder of
// the certificate and key.
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/Registry.h"
#include "core/settings/ArchivosTexto.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "einvoicing/CodigosAFIP.h"
#include "einvoicing/FeAFIPPropia.h"
#include "einvoicing/Twsaa.h"
#include "einvoicing/Twsfev1.h"
#include "einvoicing/WsFE.h"
#include "einvoicing/trvARCAws.h"
#include "entities/EmpresasAltaRapida.h"
#include "entities/Proveedores.h"
#include "vouchers/Comprobantes.h"
#include "support/AgenciaSimulada.h"
#include "support/FeAFIPFalsa.h"
#include "support/LeerArchivo.h"
#include "support/ProveedoresPrueba.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <functional>

using namespace trv;
using namespace trv::test;

namespace {

const QString kCuit = QStringLiteral("20123456786");
const QString kHoy = QStringLiteral("20261120");

// One voucher of the electronic point of sale 5 ("0005") of company 1,
// with its calculated copy, index row, VAT rows and current-account row.
struct Voucher {
    int id = 101;
    int tipo = 12;
    int idEmpresa = 1;
    QString cuit = QStringLiteral("30-70845612-4");
    int condIva = 2;
    double netoGravado = 1000;
    double netoNoGravado = 0;
    double iva = 210;
    double total = 1210;
    QList<std::array<double, 3>> tasas{{5, 1000, 210}}; // Id_TasaIVA, BaseImp, ImporteIVA
    QList<std::array<double, 4>> tributos;              // Id_GrupoAFIP, Porc, BaseImp, Importe
    QString divisa = QStringLiteral("P");
    double cotizacion = 1;
    QString numero = QStringLiteral("00000000");
    bool autorizado = false;
    QString fecha = QStringLiteral("2026-11-20");
    QString vence = QStringLiteral("2026-12-20");
};

QString Sql(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

QString Num(double v) { return QString::number(v, 'f', 6); }

void Sembrar(const QString& schema, const Voucher& v)
{
    const QString id = QString::number(v.id);
    QStringList sql;
    sql << QStringLiteral(
               "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, NroPtoVta, "
               "NroComprobante, Fecha, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, CodCondIva, Id_CondicionPago, "
               "TipoDocumento, NroCUIT, SubTotal, IVA, Total, Saldo, Divisa, CotizacionDivisa, NetoGravado, NetoNoGravado, "
               "Hora, Id_Usuario, Estado) VALUES (%1, 1, 1, 5, %2, '0005', %3, %4, %5, %6, '%6', 'CLIENTE %6', %7, 2, %8, %9, "
               "%10, %11, %12, %12, %13, %14, %10, %15, '10:30:00', 1, 2);")
               .arg(id, QString::number(v.tipo), Sql(v.numero), Sql(v.fecha), Sql(v.vence),
                    QString::number(v.idEmpresa), QString::number(v.condIva), QString::number(v.condIva == 1 ? 96 : 80),
                    Sql(v.cuit))
               .arg(Num(v.netoGravado), Num(v.iva), Num(v.total), Sql(v.divisa), Num(v.cotizacion),
                    Num(v.netoNoGravado));
    sql << QStringLiteral(
               "INSERT INTO ComprobantesINX (Id_Comp, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComp, Id_Empresa, CodDivisa, "
               "CotDivisa, Fecha, SubTotal, Saldo, IVA, Total, EsFE, Autorizado, Estado) SELECT Id_Comprobante, Id_Entidad, "
               "Id_Sucursal, Id_PtoVta, TipoComprobante, Id_Empresa, Divisa, CotizacionDivisa, Fecha, SubTotal, Saldo, IVA, "
               "Total, 1, %2, Estado FROM Comprobantes WHERE Id_Comprobante = %1;")
               .arg(id, v.autorizado ? QStringLiteral("1") : QStringLiteral("0"));
    sql << QStringLiteral(
               "INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, Fecha, Tipo, NroPtoVta, Numero, "
               "Id_Empresa, EmpresaNombre, CUIT, CodCondIVA, DivisaComprobante, CotizacionDivisaComprobante, FECHA_y_Hora, "
               "VENCE, NetoGravadoFinal, NetoNoGravadoFinal, ImporteIVAFinal, TotalFinal, EsConcepto, EsFE, EsFEx, Autorizado, "
               "CAIE, Estado) SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Fecha, TipoComprobante, NroPtoVta, "
               "NroComprobante, Id_Empresa, NombreEmpresa, NroCUIT, CodCondIva, Divisa, CotizacionDivisa, TIMESTAMP(Fecha, "
               "Hora), Vence, NetoGravado, NetoNoGravado, IVA, Total, 0, 1, 0, %2, %3, Estado FROM Comprobantes "
               "WHERE Id_Comprobante = %1;")
               .arg(id, v.autorizado ? QStringLiteral("1") : QStringLiteral("0"),
                    v.autorizado ? QStringLiteral("'71234567890123'") : QStringLiteral("NULL"));
    for (const auto& t : v.tasas)
        sql << QStringLiteral(
                   "INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImporteIVA, "
                   "Estado) VALUES (%1, %2, 21, %3, %4, 20);")
                   .arg(id, QString::number(int(t[0])), Num(t[1]), Num(t[2]));
    for (const auto& t : v.tributos)
        sql << QStringLiteral("INSERT INTO CompCalcOtrosTributos (Id_Comp, Id_Tributo, Id_GrupoAFIP, Porc, BaseImp, "
                              "Importe) VALUES (%1, 2, %2, %3, %4, %5);")
                   .arg(id, QString::number(int(t[0])), Num(t[1]), Num(t[2]), Num(t[3]));
    sql << QStringLiteral(
               "INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, NroPtoVta, "
               "NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, Cotizacion, Concepto, Importe, "
               "Conciliado, Estado, Id_Usuario) SELECT Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, "
               "NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, Divisa, CotizacionDivisa, "
               "'FA', Total, 0, 20, 1 FROM Comprobantes WHERE Id_Comprobante = %1;")
               .arg(id);
    AdminSql(schema, sql.join(QLatin1Char('\n')));
}

QString Texto(const QString& sql) { return Valor<QString>(sql); }

} // namespace

class AutorizacionFE : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cache.isValid());
        m_cacheAnterior = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
        ASSERT_TRUE(m_agencia.enMarcha());
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(m_agencia.ca()));
        for (const char* clave : {"TRV_URLLOGINPRODUCCION", "TRV_URLLOGINPRUEBA"})
            qputenv(clave, m_agencia.urlLogin().toUtf8());
        for (const char* clave : {"TRV_URLWSFEPRODUCCION", "TRV_URLWSFEPRUEBA"})
            qputenv(clave, m_agencia.urlFactura().toUtf8());
        m_seam.runPrograms(true);
        m_agencia.fe(QStringLiteral("fecha"), kHoy);
        InicIni();
        InicLog();

        schema = FreshCompany(QStringLiteral("fe"), true);
        AdminSql(
            schema,
            QStringLiteral("UPDATE entidades SET NroCUIT = '20-12345678-6', ImporteLimiteVentaSinIdentificar = 50000, "
                           "CBUMiPymes = '0170099220000067797370' WHERE Id_Entidad = 1;\n"
                           "INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, Descripcion, "
                           "FechaCreacion, Estado) VALUES (5, 1, 4, '0005', 'Factura electrónica web', "
                           "'2026-01-02 09:00:00', 20);\n"
                           // Here the company authorises at point 5 only.
                           "UPDATE PuntosDeVentas SET Id_PtoVtaClase = 1 WHERE Id_PtoVta = 3;"));
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        Certificado(LeerArchivo(m_agencia.certificadoEmisor()), LeerArchivo(m_agencia.claveEmisor()));
        // The last invoice A of point of sale 5, authorised: 122 here and there.
        Voucher anterior;
        anterior.id = 100;
        anterior.numero = QStringLiteral("00000122");
        anterior.autorizado = true;
        anterior.fecha = QStringLiteral("2026-11-18");
        Sembrar(schema, anterior);
        m_agencia.ultimoAutorizado(kCuit, 5, 1, 122);

        p.Confirmar = [this](const QString& pregunta) {
            preguntas << pregunta;
            return respuestas.isEmpty() ? true : respuestas.takeFirst();
        };
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
    }
    void TearDown() override
    {
        for (const char* clave : {"TRV_CERTIFICADOSCA", "TRV_URLLOGINPRODUCCION", "TRV_URLLOGINPRUEBA",
                                  "TRV_URLWSFEPRODUCCION", "TRV_URLWSFEPRUEBA"})
            qunsetenv(clave);
        if (m_cacheAnterior.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_cacheAnterior);
        LiberarIni();
    }

    void Certificado(const QByteArray& crt, const QByteArray& key, int idPtoVta = 5, qint64 idEntidad = 1)
    {
        Conexion().queryBound(
            QStringLiteral("INSERT INTO CrtsWSAFIP (Id_Entidad, Id_PtoVta, FechaVto, FileCRTName, "
                           "FileCRTBin, FileKEYBin, Estado) VALUES (?, ?, '2027-12-31', ?, ?, ?, 20)"),
            {idEntidad, idPtoVta, QStringLiteral("trvprueba.crt"), crt, key});
    }

    // Token and sign granted beforehand and kept in the cache: no login.
    void CredencialesEnCache()
    {
        m_agencia.concederCredenciales(QStringLiteral("TOKEN-FE"), QStringLiteral("SIGN-FE"), kCuit);
        EntradaToken e;
        e.Token = QStringLiteral("TOKEN-FE");
        e.Sign = QStringLiteral("SIGN-FE");
        e.Expiration = AhoraWsaa().addSecs(6 * 3600);
        GuardarEntradaToken(ArchivoTokens(kCuit), kServicioWsfe, e);
    }

    QStringList Operaciones() const
    {
        QStringList r;
        for (int i = 0; i < m_agencia.pedidos(); ++i) {
            const QJsonObject o = m_agencia.pedido(i);
            r << (o.value(QStringLiteral("ruta")).toString().contains(QStringLiteral("LoginCms"))
                      ? QStringLiteral("loginCms")
                      : o.value(QStringLiteral("operacion")).toString());
        }
        return r;
    }
    QJsonObject UltimoPedido(const QString& operacion) const
    {
        for (int i = m_agencia.pedidos() - 1; i >= 0; --i)
            if (m_agencia.pedido(i).value(QStringLiteral("operacion")).toString() == operacion)
                return m_agencia.pedido(i);
        return {};
    }
    int Emitidos() const { return m_agencia.fe().value(QStringLiteral("emitidos")).toObject().size(); }
    QString Autorizado(int id) const
    {
        return Texto(
            QStringLiteral("SELECT CONCAT_WS('|', cc.Autorizado, IFNULL(cc.CAIE, ''), IFNULL(cc.CAIEVto, ''), "
                           "i.Autorizado, c.NroComprobante, cc.Numero) FROM Comprobantes c JOIN ComprobantesINX i "
                           "ON i.Id_Comp = c.Id_Comprobante JOIN ComprobantesCalc cc ON cc.Id_Comp = "
                           "c.Id_Comprobante WHERE c.Id_Comprobante = ") +
            QString::number(id));
    }
    // Temporary certificate folders of this process left behind.
    QStringList CarpetasCertificado() const
    {
        return QDir(QDir::tempPath())
            .entryList({QStringLiteral(".trvcrt.") + MarcaTemporal() + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
    }

    QTemporaryDir m_cache;
    QByteArray m_cacheAnterior;
    TempProgramFolder m_programa;
    AgenciaSimulada m_agencia;
    ScriptedSeam m_seam;
    QString schema;
    TPreguntasPantalla p;
    QStringList preguntas;
    QList<bool> respuestas;
    QStringList avisos;
};

TEST_F(AutorizacionFE, InvoiceAIsAuthorisedWithTheNextNumberAndASecondOneNeedsNoLogin)
{
    Sembrar(schema, Voucher{});
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_TRUE(avisos.isEmpty()) << qPrintable(avisos.join(QLatin1Char('\n')));

    const QJsonObject emitido = m_agencia.fe()
                                    .value(QStringLiteral("emitidos"))
                                    .toObject()
                                    .value(kCuit + QStringLiteral(":5:1:123"))
                                    .toObject();
    ASSERT_FALSE(emitido.isEmpty());
    const QString cae = emitido.value(QStringLiteral("cae")).toString();
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|%1|2026-11-30|1|123|123").arg(cae));
    EXPECT_EQ(Texto(QStringLiteral("SELECT NroComprobante FROM CCEmpre WHERE Id_Comprobante = 101")),
              QStringLiteral("123"));
    EXPECT_EQ(Operaciones(), (QStringList{QStringLiteral("loginCms"), QStringLiteral("FECompUltimoAutorizado"),
                                          QStringLiteral("FECAESolicitar")}));

    const QString log = QString::fromUtf8(LeerArchivo(NombreLog()));
    EXPECT_TRUE(log.contains(QStringLiteral("Conectado a WSAA:") + m_agencia.urlLogin())) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("Conectado a WSW :") + m_agencia.urlFactura())) << qPrintable(log);
    EXPECT_FALSE(log.contains(QStringLiteral("PRIVATE KEY")));

    // The next invoice: the login of the first one serves.
    Voucher segunda;
    segunda.id = 102;
    Sembrar(schema, segunda);
    ASSERT_TRUE(AutorizarComprobanteFE(102, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Operaciones().count(QStringLiteral("loginCms")), 1);
    EXPECT_TRUE(Autorizado(102).endsWith(QStringLiteral("|1|124|124"))) << qPrintable(Autorizado(102));
    EXPECT_TRUE(CarpetasCertificado().isEmpty()) << qPrintable(CarpetasCertificado().join(QLatin1Char(' ')));
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

TEST_F(AutorizacionFE, RequestEqualsTheGoldenEnvelope)
{
    CredencialesEnCache();
    Voucher v;
    v.tasas = {{5, 800, 168}, {4, 200, 21}};
    v.iva = 189;
    v.tributos = {{7, 3, 1000, 30}};
    v.total = 1219;
    Sembrar(schema, v);
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    const QByteArray cuerpo =
        UltimoPedido(QStringLiteral("FECAESolicitar")).value(QStringLiteral("cuerpo")).toString().toUtf8();
    EXPECT_EQ(cuerpo, LeerArchivo(SourcePath(QStringLiteral("tests/einvoicing/golden/AutorizarFacturaA.xml"))));
    EXPECT_FALSE(Operaciones().contains(QStringLiteral("loginCms")));
}

// Vouchers whose parts, each cut to the cent on its own, used to miss the
// total by a cent: the taxed net now takes the remainder, and the stand-in
// (which checks both sums to the cent) approves every one.
TEST_F(AutorizacionFE, PartsAddUpToTheTotalToTheCent)
{
    CredencialesEnCache();
    const struct {
        const char* nombre;
        double neto, noGravado, total;
        QList<std::array<double, 3>> tasas;
        QList<std::array<double, 4>> tributos;
    } casos[] = {
        {"one rate", 826.4462, 0, 1000.00, {{5, 826.4462, 173.5537}}, {}},
        {"two rates", 909.0899, 0, 1052.27, {{5, 454.5449, 95.4544}, {4, 454.545, 47.7272}}, {}},
        {"untaxed part and a tax", 413.2231, 12.3456, 525.26, {{5, 413.2231, 86.7768}}, {{7, 2.5, 413.22, 12.91}}},
    };
    int id = 200;
    qint64 numero = 122;
    for (const auto& c : casos) {
        Voucher v;
        v.id = ++id;
        v.netoGravado = c.neto;
        v.netoNoGravado = c.noGravado;
        v.total = c.total;
        v.tasas = c.tasas;
        v.tributos = c.tributos;
        v.iva = 0;
        for (const auto& t : c.tasas)
            v.iva += t[2];
        Sembrar(schema, v);
        avisos.clear();
        ASSERT_TRUE(AutorizarComprobanteFE(v.id, false, p))
            << c.nombre << ": " << qPrintable(avisos.join(QLatin1Char('\n')));
        ++numero;
        const QJsonObject pedido = UltimoPedido(QStringLiteral("FECAESolicitar"));
        const QString cuerpo = pedido.value(QStringLiteral("cuerpo")).toString();
        const auto valor = [&cuerpo](const char* elemento) {
            const QRegularExpression re(QStringLiteral("<(?:\\w+:)?%1>([^<]*)<").arg(QLatin1String(elemento)));
            return re.match(cuerpo).captured(1).toDouble();
        };
        const double suma =
            valor("ImpNeto") + valor("ImpTotConc") + valor("ImpOpEx") + valor("ImpIVA") + valor("ImpTrib");
        EXPECT_EQ(qRound64(valor("ImpTotal") * 100), qRound64(suma * 100)) << c.nombre << ": " << qPrintable(cuerpo);
        EXPECT_TRUE(Autorizado(v.id).endsWith(QStringLiteral("|%1|%1").arg(numero))) << c.nombre;
    }
}

// The agency approves and the reply is lost: the voucher stays unauthorised
// and the next run finds it at the agency, stores its code and asks for no
// second authorisation.
TEST_F(AutorizacionFE, ReplyLostAfterApprovalEndsInOneAuthorisation)
{
    CredencialesEnCache();
    Sembrar(schema, Voucher{});
    m_agencia.facturaModo(QJsonObject{{QStringLiteral("modo"), QStringLiteral("perder-respuesta")}});
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Error : metodo Autorizar\n"))) << qPrintable(avisos.first());
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||"))) << qPrintable(Autorizado(101));
    EXPECT_EQ(Emitidos(), 1);

    // The token cache went with the failure: grant the credentials again.
    m_agencia.facturaModo(QJsonObject{});
    CredencialesEnCache();
    avisos.clear();
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Emitidos(), 1) << "one voucher, one authorisation";
    const QString cae = m_agencia.fe()
                            .value(QStringLiteral("emitidos"))
                            .toObject()
                            .value(kCuit + QStringLiteral(":5:1:123"))
                            .toObject()
                            .value(QStringLiteral("cae"))
                            .toString();
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|%1|2026-11-30|1|123|123").arg(cae));
    EXPECT_EQ(Operaciones().count(QStringLiteral("FECAESolicitar")), 1);
    EXPECT_EQ(Operaciones().count(QStringLiteral("FECompConsultar")), 1);

    // Another voucher of the same day and total is not taken for it.
    Voucher otra;
    otra.id = 102;
    Sembrar(schema, otra);
    m_agencia.ultimoAutorizado(kCuit, 5, 1, 124); // one the system does not hold
    avisos.clear();
    EXPECT_FALSE(AutorizarComprobanteFE(102, false, p));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("(124)")) && avisos.first().contains(QStringLiteral("(123)")))
        << qPrintable(avisos.first());
    EXPECT_TRUE(Autorizado(102).startsWith(QStringLiteral("0||")));
}

// Two invoices of one customer on one day with the same total and another
// VAT split: the first one's reply is lost, the second one is authorised
// next. The agency's voucher is not the second one (its nets and VAT differ):
// the run stops naming both, and each then gets its own number and code.
TEST_F(AutorizacionFE, ALostReplyIsNotTakenForAnotherVoucherWithTheSameTotal)
{
    CredencialesEnCache();
    Voucher a; // 1000 taxed at 21%
    Sembrar(schema, a);
    Voucher b; // 900 taxed at 21% and 121 not taxed: the same 1210
    b.id = 102;
    b.netoGravado = 900;
    b.netoNoGravado = 121;
    b.iva = 189;
    b.tasas = {{5, 900, 189}};
    Sembrar(schema, b);

    m_agencia.facturaModo(QJsonObject{{QStringLiteral("modo"), QStringLiteral("perder-respuesta")}});
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    m_agencia.facturaModo(QJsonObject{});
    CredencialesEnCache();
    const QString caeA = m_agencia.fe()
                             .value(QStringLiteral("emitidos"))
                             .toObject()
                             .value(kCuit + QStringLiteral(":5:1:123"))
                             .toObject()
                             .value(QStringLiteral("cae"))
                             .toString();
    ASSERT_FALSE(caeA.isEmpty());

    avisos.clear();
    EXPECT_FALSE(AutorizarComprobanteFE(102, false, p));
    ASSERT_EQ(avisos.size(), 1);
    const QString aviso = avisos.first();
    for (const QString& parte :
         {QStringLiteral(
              "El último comprobante autorizado por ARCA (123) no es el último guardado en el sistema (122)"),
          QStringLiteral("ARCA: comprobante tipo 1, punto de venta 5, número 123, del 20261120, CAE ") + caeA,
          QStringLiteral("(Id 102), del 20261120"), QStringLiteral("ImpNeto (ARCA 1000, sistema 900)"),
          QStringLiteral("ImpTotConc (ARCA 0, sistema 121)"), QStringLiteral("ImpIVA (ARCA 210, sistema 189)"),
          QStringLiteral("Iva (ARCA [5: 1000 / 210], sistema [5: 900 / 189])")})
        EXPECT_TRUE(aviso.contains(parte)) << qPrintable(parte) << "\n" << qPrintable(aviso);
    EXPECT_FALSE(aviso.contains(QStringLiteral("ImpTotal (")));
    EXPECT_TRUE(Autorizado(102).startsWith(QStringLiteral("0||"))) << qPrintable(Autorizado(102));
    EXPECT_EQ(Emitidos(), 1);
    EXPECT_EQ(Operaciones().count(QStringLiteral("FECAESolicitar")), 1);

    // The first one is found at the agency as it was sent; the second gets the next number.
    avisos.clear();
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|%1|2026-11-30|1|123|123").arg(caeA));
    ASSERT_TRUE(AutorizarComprobanteFE(102, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_TRUE(Autorizado(102).endsWith(QStringLiteral("|1|124|124"))) << qPrintable(Autorizado(102));
    EXPECT_EQ(Emitidos(), 2);
}

// Each field the agency returns for the voucher read back is compared: one
// changed at a time is named, with both values.
TEST_F(AutorizacionFE, EveryFieldOfTheVoucherReadBackIsCompared)
{
    TComprobanteFE propio;
    propio.Tipo = 1;
    propio.PtoVta = 5;
    propio.Numero = 123;
    propio.Fecha = QStringLiteral("20261120");
    propio.DocTipo = 80;
    propio.DocNro = 30708456124;
    propio.Importes.ImpTotal = 1240;
    propio.Importes.ImpNeto = 1000;
    propio.Importes.ImpIVA = 210;
    propio.Importes.ImpTrib = 30;
    propio.Importes.Ivas = {{5, 800, 168}, {4, 400, 42}};
    propio.MonId = QStringLiteral("PES");
    propio.MonCotiz = 1;
    TComprobanteConsultado igual;
    igual.CbteTipo = 1;
    igual.PtoVta = 5;
    igual.CbteDesde = igual.CbteHasta = 123;
    igual.CbteFch = QStringLiteral("20261120");
    igual.DocTipo = 80;
    igual.DocNro = 30708456124;
    igual.ImpTotal = 1240.0;
    igual.ImpNeto = 1000.004; // the same to the cent
    igual.ImpIVA = 210;
    igual.ImpTrib = 30;
    igual.Ivas = {{4, 400, 42}, {5, 800, 168}}; // another order
    igual.MonId = QStringLiteral("PES");
    igual.MonCotiz = 1;
    igual.CAE = QStringLiteral("71234567890123");
    EXPECT_EQ(DiferenciasComprobanteFE(igual, propio), QStringList());

    const struct {
        std::function<void(TComprobanteConsultado&)> cambio;
        const char* diferencia;
    } casos[] = {
        {[](TComprobanteConsultado& c) { c.CbteTipo = 6; }, "CbteTipo (ARCA 6, sistema 1)"},
        {[](TComprobanteConsultado& c) { c.PtoVta = 3; }, "PtoVta (ARCA 3, sistema 5)"},
        {[](TComprobanteConsultado& c) { c.CbteDesde = 122; }, "CbteDesde (ARCA 122, sistema 123)"},
        {[](TComprobanteConsultado& c) { c.CbteHasta = 124; }, "CbteHasta (ARCA 124, sistema 123)"},
        {[](TComprobanteConsultado& c) { c.CbteFch = QStringLiteral("20261119"); },
         "CbteFch (ARCA 20261119, sistema 20261120)"},
        {[](TComprobanteConsultado& c) { c.DocTipo = 96; }, "DocTipo (ARCA 96, sistema 80)"},
        {[](TComprobanteConsultado& c) { c.DocNro = 30708456125; }, "DocNro (ARCA 30708456125, sistema 30708456124)"},
        {[](TComprobanteConsultado& c) { c.ImpTotal = 1240.01; }, "ImpTotal (ARCA 1240.01, sistema 1240)"},
        {[](TComprobanteConsultado& c) { c.ImpNeto = 999.99; }, "ImpNeto (ARCA 999.99, sistema 1000)"},
        {[](TComprobanteConsultado& c) { c.ImpOpEx = 5; }, "ImpOpEx (ARCA 5, sistema 0)"},
        {[](TComprobanteConsultado& c) { c.ImpTotConc = 5; }, "ImpTotConc (ARCA 5, sistema 0)"},
        {[](TComprobanteConsultado& c) { c.ImpIVA = 209; }, "ImpIVA (ARCA 209, sistema 210)"},
        {[](TComprobanteConsultado& c) { c.ImpTrib = 0; }, "ImpTrib (ARCA 0, sistema 30)"},
        {[](TComprobanteConsultado& c) {
             c.Ivas = {{5, 1200, 210}};
         },
         "Iva (ARCA [5: 1200 / 210], sistema [4: 400 / 42; 5: 800 / 168])"},
        {[](TComprobanteConsultado& c) { c.Ivas[0].Id = 6; },
         "Iva (ARCA [5: 800 / 168; 6: 400 / 42], sistema [4: 400 / 42; 5: 800 / 168])"},
        {[](TComprobanteConsultado& c) { c.MonId = QStringLiteral("DOL"); }, "MonId (ARCA DOL, sistema PES)"},
        {[](TComprobanteConsultado& c) { c.MonCotiz = 1050.5; }, "MonCotiz (ARCA 1050.5, sistema 1)"},
    };
    for (const auto& c : casos) {
        TComprobanteConsultado otro = igual;
        c.cambio(otro);
        EXPECT_EQ(DiferenciasComprobanteFE(otro, propio), QStringList{QString::fromUtf8(c.diferencia)});
    }
}

// Three workstations authorise an invoice each at one point of sale at once,
// the agency slow to answer: each waits for the one before it, none is
// refused, and each stores the number and code the agency gave it.
TEST(AutorizacionFEPuesto, AutorizaUna)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by ThreeWorkstationsAtOnePointOfSaleAreNoneRefused";
    ScriptedSeam seam;
    seam.runPrograms(true);
    InicIni();
    InicLog();
    ConnectModule(schema);
    DefinirComprobantesAUtilizar(0);
    QStringList avisos;
    TPreguntasPantalla p;
    p.Confirmar = [](const QString&) { return true; };
    p.Avisar = [&avisos](const TMensajePantalla& m) { avisos << m.Texto; };
    const int id = 200 + PrefijoDelPuesto().toInt();
    EXPECT_TRUE(AutorizarComprobanteFE(id, false, p)) << id << ": " << qPrintable(avisos.join(QLatin1Char('\n')));
    LiberarDataModule();
    LiberarIni();
}

TEST_F(AutorizacionFE, ThreeWorkstationsAtOnePointOfSaleAreNoneRefused)
{
    CredencialesEnCache();
    for (int i = 1; i <= 3; ++i) {
        Voucher v;
        v.id = 200 + i;
        v.netoGravado = 1000 * i;
        v.iva = 210 * i;
        v.total = 1210 * i;
        v.tasas = {{5, v.netoGravado, v.iva}};
        Sembrar(schema, v);
    }
    // Every reply two seconds late: the three ask for the last number together.
    m_agencia.facturaModo(
        QJsonObject{{QStringLiteral("modo"), QStringLiteral("demora")}, {QStringLiteral("segundos"), 2}});
    ASSERT_NO_FATAL_FAILURE(
        CorrerPuestos(QStringLiteral("AutorizacionFEPuesto.AutorizaUna"), schema, QStringLiteral("%1"), 3, 120000));
    m_agencia.facturaModo(QJsonObject{});
    const QJsonObject emitidos = m_agencia.fe().value(QStringLiteral("emitidos")).toObject();
    EXPECT_EQ(emitidos.size(), 3);
    EXPECT_EQ(Operaciones().count(QStringLiteral("FECAESolicitar")), 3) << "none refused";
    QSet<QString> numeros;
    for (int i = 1; i <= 3; ++i) {
        const QStringList a = Autorizado(200 + i).split(QLatin1Char('|'));
        ASSERT_EQ(a.size(), 6) << i;
        EXPECT_EQ(a[0], QStringLiteral("1")) << i;
        numeros << a[4];
        // The code is the one the agency gave for this voucher's figures.
        const QJsonObject emitido = emitidos.value(kCuit + QStringLiteral(":5:1:") + a[4]).toObject();
        EXPECT_EQ(emitido.value(QStringLiteral("cae")).toString(), a[1]) << i;
        EXPECT_EQ(emitido.value(QStringLiteral("total")).toString().toDouble(), 1210.0 * i) << i;
    }
    EXPECT_EQ(numeros, (QSet<QString>{QStringLiteral("123"), QStringLiteral("124"), QStringLiteral("125")}));
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// A read-back amount that is no finite number, or beyond any amount, is a
// reply error naming the operation and the element; nothing is stored.
TEST_F(AutorizacionFE, NonNumbersInTheVoucherReadBackAreAReplyError)
{
    CredencialesEnCache();
    Sembrar(schema, Voucher{});
    m_agencia.ultimoAutorizado(kCuit, 5, 1, 123);
    const struct {
        const char* total;
        const char* iva;
        const char* elemento;
        const char* valor;
    } casos[] = {
        {"NaN", "210", "ImpTotal", "NaN"},   {"INF", "210", "ImpTotal", "INF"},
        {"-INF", "210", "ImpTotal", "-INF"}, {"1e300", "210", "ImpTotal", "1e300"},
        {"1210", "NaN", "ImpIVA", "NaN"},    {"1210", "-1e300", "ImpIVA", "-1e300"},
    };
    // One VAT row, [id, base, amount], as the stand-in keeps it.
    QJsonArray ivas;
    ivas.append(QJsonArray{QStringLiteral("5"), QStringLiteral("1000"), QStringLiteral("210")});
    for (const auto& c : casos) {
        QJsonObject emitido{{QStringLiteral("cae"), QStringLiteral("71234567890123")},
                            {QStringLiteral("vto"), QStringLiteral("20261130")},
                            {QStringLiteral("total"), QLatin1String(c.total)},
                            {QStringLiteral("fecha"), kHoy},
                            {QStringLiteral("doctipo"), QStringLiteral("80")},
                            {QStringLiteral("docnro"), QStringLiteral("30708456124")},
                            {QStringLiteral("conc"), QStringLiteral("0")},
                            {QStringLiteral("neto"), QStringLiteral("1000")},
                            {QStringLiteral("opex"), QStringLiteral("0")},
                            {QStringLiteral("trib"), QStringLiteral("0")},
                            {QStringLiteral("iva"), QLatin1String(c.iva)},
                            {QStringLiteral("monid"), QStringLiteral("PES")},
                            {QStringLiteral("moncotiz"), QStringLiteral("1")},
                            {QStringLiteral("ivas"), ivas}};
        m_agencia.fe(QStringLiteral("emitidos"), QJsonObject{{kCuit + QStringLiteral(":5:1:123"), emitido}});
        avisos.clear();
        bool autorizado = true;
        EXPECT_NO_THROW(autorizado = AutorizarComprobanteFE(101, false, p)) << c.valor;
        EXPECT_FALSE(autorizado) << c.valor;
        ASSERT_EQ(avisos.size(), 1) << c.valor;
        EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Error : metodo FECompConsultar\n")))
            << qPrintable(avisos.first());
        EXPECT_TRUE(avisos.first().contains(
            QStringLiteral("Respuesta de FECompConsultar ilegible: el elemento "
                           "FECompConsultarResponse/FECompConsultarResult/ResultGet/%1 está fuera del rango de un "
                           "número real (\"%2\").")
                .arg(QLatin1String(c.elemento), QLatin1String(c.valor))))
            << qPrintable(avisos.first());
        EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||"))) << c.valor;
    }
    EXPECT_EQ(Operaciones().count(QStringLiteral("FECAESolicitar")), 0);

    // The same voucher with finite amounts is this one: stored without a second authorisation.
    QJsonObject emitido = m_agencia.fe()
                              .value(QStringLiteral("emitidos"))
                              .toObject()
                              .value(kCuit + QStringLiteral(":5:1:123"))
                              .toObject();
    emitido.insert(QStringLiteral("total"), QStringLiteral("1210.00"));
    emitido.insert(QStringLiteral("iva"), QStringLiteral("210"));
    m_agencia.fe(QStringLiteral("emitidos"), QJsonObject{{kCuit + QStringLiteral(":5:1:123"), emitido}});
    avisos.clear();
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|71234567890123|2026-11-30|1|123|123"));
}

TEST_F(AutorizacionFE, RejectionAndDroppedRequestStoreNothing)
{
    CredencialesEnCache();
    Sembrar(schema, Voucher{});
    m_agencia.facturaModo(QJsonObject{
        {QStringLiteral("modo"), QStringLiteral("rechazar")},
        {QStringLiteral("observaciones"), QJsonArray{QJsonArray{10015, QStringLiteral("Receptor no inscripto")}}}});
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().contains(QStringLiteral("Receptor no inscripto"))) << qPrintable(avisos.first());
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));
    EXPECT_TRUE(QFile::exists(ArchivoTokens(kCuit)));

    // FECAESolicitar dropped (the last number is read before it).
    avisos.clear();
    m_agencia.facturaModo(QJsonObject{{QStringLiteral("modo"), QStringLiteral("perder-respuesta")}});
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.first(), QStringLiteral("Error : metodo Autorizar\n"
                                             "ARCA interrumpió su servicio de Facturación Electrónica.\n"
                                             "INTENTE AUTORIZAR EN UNOS MINUTOS, desde el MENU - Comprobantes - "
                                             "Comprobantes Electrónicos"));
    EXPECT_FALSE(QFile::exists(ArchivoTokens(kCuit))) << "the token cache goes with the failure";
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));
    EXPECT_TRUE(CarpetasCertificado().isEmpty());
}

TEST_F(AutorizacionFE, CertificateMissingOrDamagedStopsBeforeAnyLogin)
{
    Sembrar(schema, Voucher{});
    // Another company's certificate for the same point of sale does not serve.
    AdminSql(schema, QStringLiteral("UPDATE CrtsWSAFIP SET Id_Entidad = 2"));
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No se han establecido Certificados digtales de AFIP\n"
                                                 "para el Punto De Venta")});
    EXPECT_EQ(m_agencia.pedidos(), 0);

    // A damaged or empty key: the signer's error, no login.
    for (const QByteArray& clave : {QByteArray("-----BEGIN PRIVATE KEY-----\nroto\n"), QByteArray()}) {
        Certificado(LeerArchivo(m_agencia.certificadoEmisor()), clave);
        avisos.clear();
        EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Error de encriptación"))) << qPrintable(avisos.first());
        EXPECT_EQ(m_agencia.pedidos(), 0);
    }
    EXPECT_TRUE(CarpetasCertificado().isEmpty());
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));
}

// The signer sees the key in a folder of its own that only the user can
// enter, readable by the user only; both are gone after the run.
// The certificate of a point of sale written out on request, and removed.
TEST_F(AutorizacionFE, SetCRTWritesTheCompanysCertificateUntilItIsReleased)
{
    // The folder of a run that was killed is cleaned away by the next one.
    QProcess muerto;
    muerto.start(QStringLiteral("sleep"), {QStringLiteral("0.2")});
    ASSERT_TRUE(muerto.waitForStarted());
    const qint64 pid = muerto.processId();
    ASSERT_TRUE(muerto.waitForFinished());
    const QString abandonada =
        QDir::tempPath() + QStringLiteral("/.trvcrt.") + MarcaTemporal(pid) + QStringLiteral("aB3dE9");
    ASSERT_TRUE(QDir().mkpath(abandonada));
    WriteAll(abandonada + QStringLiteral("/trvprueba.Key"), "clave");

    ASSERT_TRUE(SetCRT(5, p));
    EXPECT_FALSE(QFileInfo::exists(abandonada));
    const QString crt = DtModtrvARCAws().CRT;
    const QString key = DtModtrvARCAws().CRTKEY;
    EXPECT_TRUE(crt.endsWith(QStringLiteral("/trvprueba.crt"))) << qPrintable(crt);
    EXPECT_TRUE(key.endsWith(QStringLiteral("/trvprueba.Key"))) << qPrintable(key);
    EXPECT_EQ(LeerArchivo(key), LeerArchivo(m_agencia.claveEmisor()));
    EXPECT_EQ(QFile::permissions(key),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(trvARCAwsTestMode);
    LiberarCRT();
    EXPECT_FALSE(QFile::exists(key));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(key).path()));

    EXPECT_FALSE(SetCRT(3, p)); // the demo's point of sale has none
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No se han establecido Certificados digtales de AFIP\n"
                                                 "para el Punto De Venta")});
    EXPECT_TRUE(DtModtrvARCAws().CRT.isEmpty());
}

TEST_F(AutorizacionFE, KeyLivesInAPrivateFolderOnlyWhileTheRunLasts)
{
    const QString informe = m_programa.file(QStringLiteral("permisos.txt"));
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    ASSERT_FALSE(openssl.isEmpty());
    WriteAll(m_programa.file(QStringLiteral("openssl")),
             QStringLiteral("#!/bin/sh\n"
                            "key=\"\"; prev=\"\"\n"
                            "for a in \"$@\"; do [ \"$prev\" = \"-inkey\" ] && key=\"$a\"; prev=\"$a\"; done\n"
                            "stat -c '%a' \"$key\" \"$(dirname \"$key\")\" > '%1'\n"
                            "exec '%2' \"$@\"\n")
                 .arg(informe, openssl)
                 .toUtf8());
    QFile::setPermissions(m_programa.file(QStringLiteral("openssl")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Sembrar(schema, Voucher{});
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(QString::fromUtf8(LeerArchivo(informe)), QStringLiteral("600\n700\n"));
    EXPECT_TRUE(CarpetasCertificado().isEmpty());
}

// What the request carries for each kind of voucher.
TEST_F(AutorizacionFE, CreditNoteSendsItsInvoicesAndAMiPymeInvoiceItsOptionals)
{
    CredencialesEnCache();
    Voucher nota;
    nota.id = 103;
    nota.tipo = 18; // credit note A, applying invoice 100 (0005-00000122)
    Sembrar(schema, nota);
    AdminSql(schema,
             QStringLiteral("INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, Id_Comprobante, "
                            "Id_ComprobanteAfectado, SaldoAnt, ImporteAplicado, SaldoPos, Estado) VALUES "
                            "('2026-11-20', 18, 12, 103, 100, 1210, 1210, 0, 20);"));
    ASSERT_TRUE(AutorizarComprobanteFE(103, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    QString cuerpo = UltimoPedido(QStringLiteral("FECAESolicitar")).value(QStringLiteral("cuerpo")).toString();
    EXPECT_TRUE(
        cuerpo.contains(QStringLiteral("<CbtesAsoc><CbteAsoc><Tipo>1</Tipo><PtoVta>5</PtoVta><Nro>122</Nro>"
                                       "<Cuit>20123456786</Cuit><CbteFch>20261118</CbteFch></CbteAsoc></CbtesAsoc>")))
        << qPrintable(cuerpo);
    EXPECT_TRUE(Autorizado(103).endsWith(QStringLiteral("|1|1|1")));

    Voucher mipyme;
    mipyme.id = 104;
    mipyme.tipo = 201;
    Sembrar(schema, mipyme);
    respuestas = {true};
    ASSERT_TRUE(AutorizarComprobanteFE(104, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(preguntas.last(), QStringLiteral("SI = TRANSFERENCIA AL SISTEMA DE CIRCULACION ABIERTA (SCA)\n"
                                               "NO = AGENTE DE DEPOSITO COLECTIVO (ADC)"));
    cuerpo = UltimoPedido(QStringLiteral("FECAESolicitar")).value(QStringLiteral("cuerpo")).toString();
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<FchVtoPago>20261220</FchVtoPago>"))) << qPrintable(cuerpo);
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<Opcional><Id>2101</Id><Valor>0170099220000067797370</Valor></Opcional>"
                                               "<Opcional><Id>27</Id><Valor>SCA</Valor></Opcional>")))
        << qPrintable(cuerpo);

    // A credit note of a customer without invoices cannot go.
    Voucher sola;
    sola.id = 105;
    sola.tipo = 18;
    sola.idEmpresa = 99;
    Sembrar(schema, sola);
    avisos.clear();
    EXPECT_FALSE(AutorizarComprobanteFE(105, false, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Debe asociar alguna Factura para la Autorizar el comprobante.")});
}

TEST_F(AutorizacionFE, DocumentCurrencyAndLetterOfTheRequest)
{
    CredencialesEnCache();
    const struct {
        const char* nombre;
        std::function<void(Voucher&)> cambio;
        QStringList esperados; // pieces of the request
    } casos[] = {
        {"final consumer at the limit",
         [](Voucher& v) {
             v.condIva = 1;
             v.cuit = QStringLiteral("25346789");
             v.total = 50000;
             v.netoGravado = 41322.31;
             v.iva = 8677.69;
             v.tasas = {{5, 41322.31, 8677.69}};
         },
         {QStringLiteral("<DocTipo>99</DocTipo><DocNro>0</DocNro>")}},
        {"final consumer a cent above",
         [](Voucher& v) {
             v.condIva = 1;
             v.cuit = QStringLiteral("25346789");
             v.total = 50000.01;
             v.netoGravado = 41322.32;
             v.iva = 8677.69;
             v.tasas = {{5, 41322.32, 8677.69}};
         },
         {QStringLiteral("<DocTipo>96</DocTipo><DocNro>25346789</DocNro>")}},
        {"dollars",
         [](Voucher& v) {
             v.divisa = QStringLiteral("D");
             v.cotizacion = 1000;
         },
         {QStringLiteral("<MonId>DOL</MonId><MonCotiz>1050.5</MonCotiz><CanMisMonExt>S</CanMisMonExt>")}},
        {"letter C",
         [](Voucher& v) {
             v.tipo = 14;
             v.netoGravado = 1210;
             v.iva = 0;
         },
         {QStringLiteral("<ImpTotal>1210</ImpTotal><ImpTotConc>0</ImpTotConc><ImpNeto>1210</ImpNeto>")}},
    };
    int id = 300;
    for (const auto& c : casos) {
        Voucher v;
        v.id = ++id;
        c.cambio(v);
        Sembrar(schema, v);
        avisos.clear();
        ASSERT_TRUE(AutorizarComprobanteFE(v.id, false, p))
            << c.nombre << ": " << qPrintable(avisos.join(QLatin1Char('\n')));
        const QString cuerpo =
            UltimoPedido(QStringLiteral("FECAESolicitar")).value(QStringLiteral("cuerpo")).toString();
        for (const QString& e : c.esperados)
            EXPECT_TRUE(cuerpo.contains(e)) << c.nombre << ": " << qPrintable(cuerpo);
        if (v.tipo == 14) {
            EXPECT_FALSE(cuerpo.contains(QStringLiteral("<Iva>"))) << c.nombre;
        }
    }

    // A registered customer whose CUIT fails its check digit: asked, and No stops.
    Voucher mal;
    mal.id = 399;
    mal.cuit = QStringLiteral("30-70845612-5");
    Sembrar(schema, mal);
    respuestas = {false};
    const int antes = Operaciones().count(QStringLiteral("FECAESolicitar"));
    EXPECT_FALSE(AutorizarComprobanteFE(399, false, p));
    EXPECT_EQ(preguntas.last(), QStringLiteral("CUIT Incorrecto, Continua?."));
    EXPECT_EQ(Operaciones().count(QStringLiteral("FECAESolicitar")), antes);
}

TEST_F(AutorizacionFE, EarlierUnauthorisedInvoiceBlocksASameDayOneDoesNot)
{
    CredencialesEnCache();
    Voucher previa;
    previa.id = 110;
    previa.fecha = QStringLiteral("2026-11-19");
    Sembrar(schema, previa);
    Voucher mismoDia;
    mismoDia.id = 111;
    Sembrar(schema, mismoDia);
    Voucher v;
    v.id = 112;
    Sembrar(schema, v);
    EXPECT_FALSE(AutorizarComprobanteFE(112, false, p));
    EXPECT_EQ(avisos,
              QStringList{QStringLiteral("Existen comprobantes pendientes de Autorizar con Fecha anterior al que "
                                         "se intenta autorizar.\nAutorize dichos comprobantes.")});
    AdminSql(schema, QStringLiteral("UPDATE ComprobantesCalc SET Autorizado = 1 WHERE Id_Comp = 110"));
    avisos.clear();
    EXPECT_TRUE(AutorizarComprobanteFE(112, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
}

TEST_F(AutorizacionFE, TestModeStoresTheTestingTextWithTheAgencysNextNumber)
{
    CredencialesEnCache();
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, 5), true));
    reg.WriteBool(QStringLiteral("TestFE"), true);
    Voucher v;
    v.numero = QStringLiteral("00000999"); // whatever it had, the agency's next one is stored
    Sembrar(schema, v);
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|*** Modo Testing ***|2026-11-30|1|123|123"));
    EXPECT_TRUE(trvARCAwsTestMode);
}

// A credit note that applies no invoice lets the user choose among the
// customer's invoices; the choice is a list of ids or nothing.
TEST_F(AutorizacionFE, CreditNoteWithoutApplicationsOffersTheCustomersInvoices)
{
    CredencialesEnCache();
    Voucher nota;
    nota.id = 106;
    nota.tipo = 18;
    Sembrar(schema, nota);
    respuestas = {false};
    EXPECT_FALSE(AutorizarComprobanteFE(106, false, p));
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_TRUE(preguntas.first().startsWith(QStringLiteral("Asociar Comprobantes\n")))
        << qPrintable(preguntas.first());
    EXPECT_TRUE(preguntas.first().contains(QStringLiteral("00000122"))) << qPrintable(preguntas.first());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Debe asociar alguna Factura para la Autorizar el comprobante.")});

    // A picker that gives something other than ids is not listened to.
    SetSelectorComprobantesAsociar([](const QString&, const QString&, const TPreguntasPantalla&) {
        return std::optional<QString>(QStringLiteral("(100) OR (1=1)"));
    });
    avisos.clear();
    EXPECT_FALSE(AutorizarComprobanteFE(106, false, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Debe asociar alguna Factura para la Autorizar el comprobante.")});

    SetSelectorComprobantesAsociar([](const QString& titulo, const QString& ids, const TPreguntasPantalla&) {
        EXPECT_EQ(titulo, QStringLiteral("Asociar Comprobantes"));
        EXPECT_TRUE(ids.contains(QStringLiteral("100")));
        return std::optional<QString>(QStringLiteral("(100)"));
    });
    avisos.clear();
    const bool ok = AutorizarComprobanteFE(106, false, p);
    SetSelectorComprobantesAsociar(nullptr);
    ASSERT_TRUE(ok) << qPrintable(avisos.join(QLatin1Char('\n')));
    const QString cuerpo = UltimoPedido(QStringLiteral("FECAESolicitar")).value(QStringLiteral("cuerpo")).toString();
    EXPECT_EQ(cuerpo.count(QStringLiteral("<CbteAsoc>")), 1) << qPrintable(cuerpo);
    EXPECT_TRUE(cuerpo.contains(QStringLiteral("<Nro>122</Nro>")));
}

// The QR payload of a stored voucher: a credit note's total comes out as
// the agency authorised it, and the stored numbers as JSON numbers.
TEST_F(AutorizacionFE, QRPayloadOfAStoredCreditNoteParses)
{
    QString link;
    GetLinkQRBase64(6, link); // demo credit note A 0003-00000212, total -53130
    ASSERT_FALSE(link.isEmpty());
    EXPECT_FALSE(link.contains(QLatin1Char('\n')));
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromBase64(link.toLatin1()), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(o.value(QStringLiteral("fecha")).toString(), QStringLiteral("2026-11-12"));
    EXPECT_EQ(o.value(QStringLiteral("cuit")).toDouble(), 20123456786.0);
    EXPECT_EQ(o.value(QStringLiteral("ptoVta")).toInt(), 3);
    EXPECT_EQ(o.value(QStringLiteral("tipoCmp")).toInt(), 3);
    EXPECT_EQ(o.value(QStringLiteral("nroCmp")).toInt(), 212);
    EXPECT_EQ(o.value(QStringLiteral("importe")).toDouble(), 53130.0);
    EXPECT_EQ(o.value(QStringLiteral("moneda")).toString(), QStringLiteral("PES"));
    EXPECT_EQ(o.value(QStringLiteral("tipoDocRec")).toInt(), 80);
    EXPECT_EQ(o.value(QStringLiteral("nroDocRec")).toDouble(), 30708456124.0);
    EXPECT_EQ(o.value(QStringLiteral("codAut")).toDouble(), 76451234578168.0);
    const QString json = QString::fromUtf8(QByteArray::fromBase64(link.toLatin1()));
    EXPECT_TRUE(json.contains(QStringLiteral("\"importe\":53130.00,"))) << qPrintable(json);
}

// The code and the number are stored together: a failure at any of the
// statements leaves the voucher as it was and logs what the agency gave; the
// next run finds the voucher at the agency and stores it without a second
// authorisation.
TEST_F(AutorizacionFE, CodeAndNumberAreStoredTogetherOrNotAtAll)
{
    CredencialesEnCache();
    Sembrar(schema, Voucher{});
    const struct {
        const char* verbo;
        const char* tabla;
        int enesima;
    } casos[] = {
        {"UPDATE", "ComprobantesCalc", 1}, {"UPDATE", "ComprobantesINX", 1}, {"UPDATE", "Comprobantes", 1},
        {"UPDATE", "ComprobantesCalc", 2}, {"UPDATE", "CCEmpre", 1},
    };
    for (const auto& c : casos) {
        InyectarFalla(QString::fromLatin1(c.verbo), QString::fromLatin1(c.tabla), c.enesima);
        EXPECT_THROW(AutorizarComprobanteFE(101, false, p), DbError) << c.tabla << " " << c.enesima;
        QuitarFallasInyectadas();
        EXPECT_EQ(Autorizado(101), QStringLiteral("0|||0|00000000|00000000")) << c.tabla << " " << c.enesima;
        EXPECT_EQ(Texto(QStringLiteral("SELECT NroComprobante FROM CCEmpre WHERE Id_Comprobante = 101")),
                  QStringLiteral("00000000"));
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
    const QString cae = m_agencia.fe()
                            .value(QStringLiteral("emitidos"))
                            .toObject()
                            .value(kCuit + QStringLiteral(":5:1:123"))
                            .toObject()
                            .value(QStringLiteral("cae"))
                            .toString();
    const QString log = QString::fromUtf8(LeerArchivo(NombreLog()));
    EXPECT_TRUE(log.contains(QStringLiteral("Id_Comp 101, número 123, CAE ") + cae)) << qPrintable(log);

    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|%1|2026-11-30|1|123|123").arg(cae));
    EXPECT_EQ(Emitidos(), 1);
}

// ---- The outside library ----------------------------------------------------------

class AutorizacionFELibreria : public AutorizacionFE {
protected:
    void SetUp() override
    {
        AutorizacionFE::SetUp();
        ASSERT_TRUE(m_dll.isValid());
        qputenv("TRV_FEDLLDIR", QFile::encodeName(m_dll.path()));
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("UseBitIngLib"), QStringLiteral("SI"));
    }
    void TearDown() override
    {
        qunsetenv("TRV_FEDLLDIR");
        AutorizacionFE::TearDown();
    }
    QString Cache() const { return m_dll.filePath(QStringLiteral("FEAfip.cache")); }

    QTemporaryDir m_dll;
};

TEST_F(AutorizacionFELibreria, WithoutTheLibraryTheEntrySaysSoAndStoresNothing)
{
    Sembrar(schema, Voucher{});
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Error al cargar FeAFIP.dll")});
    EXPECT_EQ(m_agencia.pedidos(), 0);
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));
    EXPECT_TRUE(CarpetasCertificado().isEmpty());
}

TEST_F(AutorizacionFELibreria, CallsInOrderStoreTheCodeAndClearTheCache)
{
    FeAFIPFalsa lib;
    lib.ultimo = 122;
    Voucher v;
    v.tributos = {{7, 3, 1000, 30}};
    v.total = 1240;
    Sembrar(schema, v);
    WriteAll(Cache(), "cache");
    // The library writes its cache during the run; a success removes it again.
    bool habiaCache = true;
    lib.alAutorizar = [&] {
        habiaCache = QFile::exists(Cache());
        WriteAll(Cache(), "cache");
    };
    ASSERT_TRUE(AutorizarComprobanteFE(101, true, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_FALSE(habiaCache) << "removed before the run";
    const QString login = m_agencia.urlLogin();
    const QString wsfe = m_agencia.urlFactura();
    EXPECT_EQ(
        lib.llamadas,
        (QStringList{
            QStringLiteral("fabrica.wsfev1()"),
            QStringLiteral("wsfev1.Set_CUIT(20123456786)"),
            QStringLiteral("wsfev1.Set_URL(%1)").arg(wsfe),
            QStringLiteral("wsfev1.login(crt,key,%1)").arg(login),
            QStringLiteral("wsfev1.RecuperaLastCMP(5,1)"),
            QStringLiteral("wsfev1.Reset()"),
            QStringLiteral("wsfev1.AgregaFactura(1,80,30708456124,123,123,20261120,1240.00,0.00,1000.00,0.00,,,,PES,"
                           "1.00,1)"),
            QStringLiteral("wsfev1.AgregaIVA(5,1000.00,210.00)"),
            QStringLiteral("wsfev1.AgregaTributo(7,%1,1000.00,3.00,30.00)").arg(GetDescripcionTributo(2)),
            QStringLiteral("wsfev1.Autorizar(5,1)"),
            QStringLiteral("wsfev1.AutorizarRespuesta(0)"),
        }));
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|74123456789012|2026-11-30|1|123|123"));
    EXPECT_FALSE(QFile::exists(Cache()));
    EXPECT_EQ(m_agencia.pedidos(), 0);
    const QString log = QString::fromUtf8(LeerArchivo(NombreLog()));
    EXPECT_TRUE(log.contains(QStringLiteral("Conectado a WSAA:") + login));
}

TEST_F(AutorizacionFELibreria, CacheGoesBeforeTheRunAndARejectionStoresNothing)
{
    FeAFIPFalsa lib;
    lib.resultado = QStringLiteral("R");
    lib.obs = QStringLiteral("10015: Receptor no inscripto");
    Sembrar(schema, Voucher{});
    WriteAll(Cache(), "cache");
    EXPECT_FALSE(AutorizarComprobanteFE(101, true, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("10015: Receptor no inscripto")});
    EXPECT_FALSE(QFile::exists(Cache()));
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));

    // Without BorrarCache the library's cache stays.
    WriteAll(Cache(), "cache");
    avisos.clear();
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    EXPECT_TRUE(QFile::exists(Cache()));
}

TEST_F(AutorizacionFELibreria, ExportVoucherReachesOnlyTheExportService)
{
    FeAFIPFalsa lib;
    lib.ultimo = 7;
    Voucher v;
    v.tipo = 44;
    v.tasas = {};
    v.iva = 0;
    v.netoGravado = 0;
    v.total = 2500;
    v.divisa = QStringLiteral("D");
    v.cotizacion = 1050.5;
    Sembrar(schema, v);
    AdminSql(schema, QStringLiteral("UPDATE ComprobantesCalc SET EsFEx = 1, DIRECCION = 'Rúa Augusta 12', LOCALIDAD = "
                                    "'Montevideo', CondPago = 'Contado' WHERE Id_Comp = 101;\n"
                                    "INSERT INTO CompCalcExpImp (Id_Comp, Id_DestinoCmp, Id_Idioma, Ape, IncoTerms) "
                                    "VALUES (101, 203, 1, 1, 'FOB');"));
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_FALSE(lib.llamadas.join(QLatin1Char(' ')).contains(QStringLiteral("wsfev1")));
    ASSERT_GE(lib.llamadas.size(), 6);
    EXPECT_EQ(lib.llamadas.first(), QStringLiteral("fabrica.wsfexv1()"));
    EXPECT_TRUE(lib.llamadas.contains(QStringLiteral(
        "wsfexv1.AgregaFactura(101,20261120,19,5,8,1,S,203,CLIENTE 1,30708456124,Rua Augusta 12 - Montevideo,"
        "30708456124,DOL,1050.50,2500.00,Contado,FOB,1,)")))
        << qPrintable(lib.llamadas.join(QLatin1Char('\n')));
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|74123456789012|2026-11-30|1|8|8"));
}

TEST_F(AutorizacionFELibreria, TaxpayerRegisterFillsTheCompany)
{
    FeAFIPFalsa lib;
    const struct {
        const char* cuit;
        const char* condicion;
        int codCondIva;
        int tipoDoc;
    } casos[] = {
        {"30-54667616-8", "IVA Responsable Inscripto", 2, 80},
        {"30-54667616-8", "Responsable Monotributo", 7, 80},
        {"30-54667616-8", "Otra cosa", 1, 80},
        {"30-54667616-9", "IVA Responsable Inscripto", 1, 96}, // fails the check digit
    };
    for (const auto& c : casos) {
        lib.condicionIVA = QString::fromUtf8(c.condicion);
        TREmpresa e;
        QString estado;
        ASSERT_TRUE(GetDatosFromAFIP(QString::fromUtf8(c.cuit), e, estado, p))
            << qPrintable(avisos.join(QLatin1Char('\n')));
        EXPECT_EQ(e.Provincia.str(), QStringLiteral("Capital Federal"));
        EXPECT_EQ(e.Direccion.str(), QStringLiteral("USPALLATA 3160"));
        EXPECT_EQ(e.CUIT.str(), QString::fromUtf8(c.cuit));
        EXPECT_EQ(e.CodPostal.str(), QStringLiteral("1437"));
        EXPECT_EQ(e.CodCondIVA, c.codCondIva) << c.condicion;
        EXPECT_EQ(e.TipoDocumento, c.tipoDoc) << c.cuit;
        EXPECT_EQ(estado, QStringLiteral("ACTIVO"));
    }
    EXPECT_TRUE(lib.llamadas.contains(QStringLiteral("wsPadron.Set_ModoProduccion(true)")));
    TREmpresa e;
    QString estado;
    EXPECT_FALSE(GetDatosFromAFIP(QStringLiteral("--"), e, estado, p));
}

TEST_F(AutorizacionFELibreria, ReceivedPurchaseInvoiceIsCheckedAsASalesTypeInProduction)
{
    FeAFIPFalsa lib;
    TRComprobante c;
    c.IdComprobante = 31;
    c.TipoComprobante = 26; // invoice A received
    c.NroCUIT = QStringLiteral("30-50012345-8");
    c.NroPtoVta = QStringLiteral("0004");
    c.NroComprobante = QStringLiteral("00012345");
    c.Fecha = ToTDateTime(QDate(2026, 11, 2));
    c.Total = 1961700;
    c.CAIE = QStringLiteral("76451234560001");
    // Test mode on the point of sale changes nothing: service and login are the production ones.
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, 5), true));
    reg.WriteBool(QStringLiteral("TestFE"), true);
    qputenv("TRV_URLLOGINPRUEBA", "https://homologacion.invalid/ws/services/LoginCms");
    ASSERT_TRUE(CheckCAE(c, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("AFIP : Comprobante constatado con éxito.")});
    EXPECT_TRUE(lib.llamadas.contains(QStringLiteral(
        "wscdc.ComprobanteConstatar(CAE,30500123458,4,1,12345,20261102,1961700.00,76451234560001,80,20123456786)")))
        << qPrintable(lib.llamadas.join(QLatin1Char('\n')));
    EXPECT_TRUE(lib.llamadas.contains(QStringLiteral("wscdc.login(%1)").arg(m_agencia.urlLogin())));

    lib.constatarOk = false;
    lib.errorDesc = QStringLiteral("No existe el comprobante");
    avisos.clear();
    EXPECT_FALSE(CheckCAE(c, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("AFIP : No existe el comprobante")});
}

// ---- The system's own library, against the stand-in agency ----------------------------------

namespace {

const QString kRutaWsfex = QStringLiteral("/wsfexv1/service.asmx");
const QString kRutaWscdc = QStringLiteral("/wscdc/service.asmx");
const QString kRutaPadron = QStringLiteral("/sr-padron/webservices/personaServiceA5");

struct Item {
    const char* codigo;
    const char* descripcion;
    double cantidad;
    int unidad;
    double precio;
    double importe;
};

} // namespace

class LibreriaPropia : public AutorizacionFE {
protected:
    void SetUp() override
    {
        AutorizacionFE::SetUp();
        for (const char* clave : {"TRV_URLWSFEXPRODUCCION", "TRV_URLWSFEXPRUEBA"})
            qputenv(clave, m_agencia.url(kRutaWsfex).toUtf8());
        for (const char* clave : {"TRV_URLWSCDCPRODUCCION", "TRV_URLWSCDCPRUEBA"})
            qputenv(clave, m_agencia.url(kRutaWscdc).toUtf8());
        for (const char* clave : {"TRV_URLPADRONA5PRODUCCION", "TRV_URLPADRONA5PRUEBA"})
            qputenv(clave, m_agencia.url(kRutaPadron).toUtf8());
        m_anterior = feafip::SetFabrica(&feafip::FabricaPropia());
    }
    void TearDown() override
    {
        feafip::SetFabrica(m_anterior);
        for (const char* clave : {"TRV_URLWSFEXPRODUCCION", "TRV_URLWSFEXPRUEBA", "TRV_URLWSCDCPRODUCCION",
                                  "TRV_URLWSCDCPRUEBA", "TRV_URLPADRONA5PRODUCCION", "TRV_URLPADRONA5PRUEBA"})
            qunsetenv(clave);
        AutorizacionFE::TearDown();
    }

    // An export invoice E (agency type 19) of point of sale 5 in dollars,
    // to a customer abroad, with its lines.
    void SembrarExportacion(int id, const QList<Item>& items)
    {
        double total = 0;
        for (const Item& i : items)
            total += i.importe;
        Voucher v;
        v.id = id;
        v.tipo = 44;
        v.tasas = {};
        v.iva = 0;
        v.netoGravado = 0;
        v.total = total;
        v.divisa = QStringLiteral("D");
        v.cotizacion = 1050.5;
        v.cuit = QStringLiteral("55000002206");
        v.condIva = 8;
        Sembrar(schema, v);
        QStringList sql{
            QStringLiteral("UPDATE ComprobantesCalc SET EsFEx = 1, DIRECCION = 'Rúa Augusta 12', LOCALIDAD = "
                           "'Montevideo', CondPago = 'Contado', ImporteDescuentoConIVA = 0 WHERE Id_Comp = %1;")
                .arg(id),
            QStringLiteral("INSERT INTO CompCalcExpImp (Id_Comp, Id_DestinoCmp, Id_Idioma, Ape, IncoTerms) "
                           "VALUES (%1, 203, 1, 1, 'FOB');")
                .arg(id)};
        for (const Item& i : items)
            sql << QStringLiteral("INSERT INTO CompDetallesCalc (Id_Comp, CodigoArticulo, Descripcion, CantTotal, "
                                  "Id_Unidad, TotalSDescFRM, TotalxCantCDescFRM, Estado) VALUES (%1, '%2', '%3', "
                                  "%4, %5, %6, %7, 20);")
                       .arg(id)
                       .arg(QString::fromUtf8(i.codigo), QString::fromUtf8(i.descripcion), Num(i.cantidad))
                       .arg(i.unidad)
                       .arg(Num(i.precio), Num(i.importe));
        AdminSql(schema, sql.join(QLatin1Char('\n')));
    }
    QJsonObject Fex(const QString& clave) const { return m_agencia.fe().value(clave).toObject(); }
    // The cache entry of a service of the issuer's CUIT.
    QString TokenDe(const QString& servicio) const { return LeerEntradaToken(ArchivoTokens(kCuit), servicio).Token; }

    feafip::IFabrica* m_anterior = nullptr;
    // The taxpayer register the quick creation asks.
    DobleImpuestos provImpuestos;
};

const QList<Item> kDosItems{{"TOR-M8", "Tornillo M8 x 40 (caja x 100)", 10, 7, 120.5, 1205},
                            {"ARA-8", "Arandela plana 8 mm (caja x 500)", 4, 7, 323.75, 1295}};

TEST_F(LibreriaPropia, ExportInvoiceOfTwoItemsIsAuthorisedWithConsecutiveNumbersAndItsOwnLogin)
{
    SembrarExportacion(101, kDosItems);
    // Export vouchers take the library's road whatever the switch says.
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    const QJsonObject emitido = Fex(QStringLiteral("fex_emitidos")).value(kCuit + QStringLiteral(":5:19:1")).toObject();
    ASSERT_FALSE(emitido.isEmpty());
    EXPECT_EQ(Autorizado(101),
              QStringLiteral("1|%1|2026-11-30|1|1|1").arg(emitido.value(QStringLiteral("cae")).toString()));
    EXPECT_EQ(emitido.value(QStringLiteral("total")).toString(), QStringLiteral("2500"));
    EXPECT_EQ(Operaciones(), (QStringList{QStringLiteral("loginCms"), QStringLiteral("FEXGetLast_CMP"),
                                          QStringLiteral("FEXGetLast_ID"), QStringLiteral("FEXAuthorize")}));
    // Its own entry in the token cache; the invoice service's is untouched.
    EXPECT_FALSE(TokenDe(QStringLiteral("wsfex")).isEmpty());
    EXPECT_TRUE(TokenDe(QStringLiteral("wsfe")).isEmpty());
    const QString ticket = m_agencia.pedido(0).value(QStringLiteral("ticket")).toString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("<service>wsfex</service>"))) << qPrintable(ticket);

    // The next one: number 2, request id 2, no new login.
    SembrarExportacion(102, {kDosItems.first()});
    ASSERT_TRUE(AutorizarComprobanteFE(102, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_TRUE(Autorizado(102).endsWith(QStringLiteral("|1|2|2"))) << qPrintable(Autorizado(102));
    EXPECT_EQ(Operaciones().count(QStringLiteral("loginCms")), 1);
    EXPECT_EQ(m_agencia.fe().value(QStringLiteral("fex_ultimo_id")).toInt(), 2);
    EXPECT_TRUE(avisos.isEmpty()) << qPrintable(avisos.join(QLatin1Char('\n')));
}

TEST_F(LibreriaPropia, ExportRequestEqualsTheGoldenEnvelope)
{
    m_agencia.concederCredenciales(QStringLiteral("TOKEN-FEX"), QStringLiteral("SIGN-FEX"), kCuit);
    EntradaToken e;
    e.Token = QStringLiteral("TOKEN-FEX");
    e.Sign = QStringLiteral("SIGN-FEX");
    e.Expiration = AhoraWsaa().addSecs(6 * 3600);
    GuardarEntradaToken(ArchivoTokens(kCuit), QStringLiteral("wsfex"), e);
    SembrarExportacion(101, kDosItems);
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_FALSE(Operaciones().contains(QStringLiteral("loginCms")));
    const QByteArray cuerpo =
        UltimoPedido(QStringLiteral("FEXAuthorize")).value(QStringLiteral("cuerpo")).toString().toUtf8();
    EXPECT_EQ(cuerpo, LeerArchivo(SourcePath(QStringLiteral("tests/einvoicing/golden/AutorizarExportacion.xml"))));
}

TEST_F(LibreriaPropia, ExportRejectionStoresNothingAndShowsTheObservations)
{
    const struct {
        const char* nombre;
        QJsonObject modo;
        QList<Item> items;
        const char* aviso;
    } casos[] = {
        {"agency's observation",
         {{QStringLiteral("modo"), QStringLiteral("rechazar")},
          {QStringLiteral("observaciones"), QStringLiteral("Destino de comprobante invalido")}},
         kDosItems,
         "Destino de comprobante invalido"},
        // Lines that do not add up to the total: the stand-in checks the sum.
        {"items off by a cent",
         {},
         {{"TOR-M8", "Tornillo", 1, 7, 100, 100.01}},
         "Imp_total debe ser la suma de Pro_total_item de los items"},
    };
    int id = 300;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_agencia.fe(QStringLiteral("fex_modo"), c.modo);
        SembrarExportacion(++id, c.items);
        if (QString::fromUtf8(c.nombre) == QLatin1String("items off by a cent"))
            AdminSql(schema, QStringLiteral("UPDATE ComprobantesCalc SET TotalFinal = 100 WHERE Id_Comp = %1").arg(id));
        avisos.clear();
        EXPECT_FALSE(AutorizarComprobanteFE(id, false, p));
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().contains(QString::fromUtf8(c.aviso))) << qPrintable(avisos.first());
        EXPECT_TRUE(Autorizado(id).startsWith(QStringLiteral("0||"))) << qPrintable(Autorizado(id));
    }
    EXPECT_TRUE(Fex(QStringLiteral("fex_emitidos")).isEmpty());
}

TEST_F(LibreriaPropia, ExportReplyLostAfterApprovalEndsInOneAuthorisation)
{
    SembrarExportacion(101, kDosItems);
    m_agencia.fe(QStringLiteral("fex_modo"), QJsonObject{{QStringLiteral("modo"), QStringLiteral("perder-respuesta")}});
    EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
    EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));
    ASSERT_EQ(Fex(QStringLiteral("fex_emitidos")).size(), 1);

    // Tried again: the agency's last voucher is this one; it is read back and
    // stored, and nothing is asked to authorise.
    m_agencia.fe(QStringLiteral("fex_modo"), QJsonObject{});
    avisos.clear();
    const int antes = m_agencia.pedidos();
    ASSERT_TRUE(AutorizarComprobanteFE(101, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
    const QString cae = Fex(QStringLiteral("fex_emitidos"))
                            .value(kCuit + QStringLiteral(":5:19:1"))
                            .toObject()
                            .value(QStringLiteral("cae"))
                            .toString();
    EXPECT_EQ(Autorizado(101), QStringLiteral("1|%1|2026-11-30|1|1|1").arg(cae));
    EXPECT_EQ(Fex(QStringLiteral("fex_emitidos")).size(), 1);
    QStringList despues = Operaciones().mid(antes);
    EXPECT_EQ(despues, (QStringList{QStringLiteral("FEXGetLast_CMP"), QStringLiteral("FEXGetCMP")}));

    // The agency ahead of this system by a voucher it cannot read back as
    // this one: nothing is asked to authorise, the user is told.
    SembrarExportacion(102, {kDosItems.first()});
    QJsonObject ultimos = Fex(QStringLiteral("fex_ultimos"));
    ultimos[kCuit + QStringLiteral(":5:19")] = 2;
    m_agencia.fe(QStringLiteral("fex_ultimos"), ultimos);
    avisos.clear();
    EXPECT_FALSE(AutorizarComprobanteFE(102, false, p));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(
        QStringLiteral("El último comprobante autorizado por AFIP (2) no es el último guardado en el sistema (1)")))
        << qPrintable(avisos.first());
    EXPECT_EQ(Fex(QStringLiteral("fex_emitidos")).size(), 1);
    EXPECT_TRUE(Autorizado(102).startsWith(QStringLiteral("0||")));
    EXPECT_EQ(UltimoPedido(QStringLiteral("FEXAuthorize")), m_agencia.pedido(antes - 1));
}

TEST_F(LibreriaPropia, ExportRepliesThatCannotBeReadNameTheOperationAndStoreNothing)
{
    const struct {
        const char* nombre;
        const char* cuerpo;
        const char* aviso;
    } casos[] = {
        {"wrong namespace",
         "<FEXGetLast_CMPResponse xmlns=\"http://otra/\"><FEXGetLast_CMPResult/></FEXGetLast_CMPResponse>",
         "FEXGetLast_CMP"},
        {"number that is not one",
         "<FEXGetLast_CMPResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetLast_CMPResult><FEXResult_LastCMP>"
         "<Cbte_nro>doce</Cbte_nro></FEXResult_LastCMP></FEXGetLast_CMPResult></FEXGetLast_CMPResponse>",
         "Cbte_nro"},
        {"missing result",
         "<FEXGetLast_CMPResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetLast_CMPResult>"
         "<FEXErr><ErrCode>0</ErrCode><ErrMsg>OK</ErrMsg></FEXErr></FEXGetLast_CMPResult></FEXGetLast_CMPResponse>",
         "FEXResult_LastCMP"},
        {"cut body", "<FEXGetLast_CMPResponse xmlns=\"http://ar.gov.afip.dif.fexv1/\"><FEXGetLast_CMPRes",
         "FEXGetLast_CMP"},
    };
    SembrarExportacion(101, kDosItems);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_agencia.enlaceResponde(kRutaWsfex, QString::fromUtf8(c.cuerpo));
        avisos.clear();
        EXPECT_FALSE(AutorizarComprobanteFE(101, false, p));
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().contains(QString::fromUtf8(c.aviso))) << qPrintable(avisos.first());
        EXPECT_TRUE(Autorizado(101).startsWith(QStringLiteral("0||")));
    }
}

// The receiver's VAT condition goes as the agency's code of the voucher's own
// condition, the same on both roads of a domestic voucher.
TEST_F(LibreriaPropia, BothRoadsSendTheReceiversVatConditionOfTheVoucher)
{
    const struct {
        int condIva; // the system's
        int tipo;    // invoice A or B
        int agencia; // CondicionIVAReceptorId
    } casos[] = {{2, 12, 1}, {7, 12, 6}, {4, 13, 4}, {1, 13, 5}};
    int id = 101;
    for (const auto& c : casos) {
        for (const bool libreria : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("condición %1, %2").arg(c.condIva).arg(libreria ? "librería" : "propio").toStdString());
            IniFile(NombreINI())
                .WriteString(SeccionIniSistema(), QStringLiteral("UseBitIngLib"),
                             libreria ? QStringLiteral("SI") : QStringLiteral("NO"));
            Voucher v;
            v.id = id;
            v.tipo = c.tipo;
            v.condIva = c.condIva;
            Sembrar(schema, v);
            avisos.clear();
            const int antes = m_agencia.pedidos();
            ASSERT_TRUE(AutorizarComprobanteFE(id, false, p)) << qPrintable(avisos.join(QLatin1Char('\n')));
            EXPECT_TRUE(Autorizado(id).startsWith(QStringLiteral("1|7"))) << qPrintable(Autorizado(id));
            const QJsonObject pedido = UltimoPedido(QStringLiteral("FECAESolicitar"));
            ASSERT_FALSE(pedido.isEmpty());
            EXPECT_GT(m_agencia.pedidos(), antes);
            const QString cuerpo = pedido.value(QStringLiteral("cuerpo")).toString();
            EXPECT_EQ(cuerpo.count(QStringLiteral("<CondicionIVAReceptorId>")), 1) << qPrintable(cuerpo);
            EXPECT_TRUE(
                cuerpo.contains(QStringLiteral("<CondicionIVAReceptorId>%1</CondicionIVAReceptorId>").arg(c.agencia)))
                << qPrintable(cuerpo);
            ++id;
        }
    }
}

// ---- Voucher verification ----

namespace {

TRComprobante CompraRecibida()
{
    TRComprobante c;
    c.IdComprobante = 31;
    c.TipoComprobante = 26; // invoice A received
    c.NroCUIT = QStringLiteral("30-50012345-8");
    c.NroPtoVta = QStringLiteral("0004");
    c.NroComprobante = QStringLiteral("00012345");
    c.Fecha = ToTDateTime(QDate(2026, 11, 2));
    c.Total = 1961700;
    c.CAIE = QStringLiteral("76451234560001");
    return c;
}

} // namespace

TEST_F(LibreriaPropia, ReceivedVoucherIsVerifiedWithTheAgencysAnswer)
{
    const struct {
        const char* nombre;
        QJsonObject fila; // empty: a voucher the agency does not know
        bool ok;
        const char* aviso;
    } casos[] = {
        {"approved",
         {{QStringLiteral("resultado"), QStringLiteral("A")}},
         true,
         "AFIP : Comprobante constatado con éxito."},
        {"rejected with observations",
         {{QStringLiteral("resultado"), QStringLiteral("R")},
          {QStringLiteral("observaciones"),
           QJsonArray{QJsonArray{102, QStringLiteral("El CAE informado no corresponde al comprobante")},
                      QJsonArray{103, QStringLiteral("El importe total no coincide")}}}},
         false,
         "AFIP : 102 - El CAE informado no corresponde al comprobante\n103 - El importe total no coincide"},
        {"unknown", {}, false, "AFIP : 21 - No existe el comprobante en nuestros registros"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QJsonObject tabla;
        if (!c.fila.isEmpty())
            tabla[QStringLiteral("30500123458:4:1:12345")] = c.fila;
        m_agencia.fe(QStringLiteral("constataciones"), tabla);
        avisos.clear();
        EXPECT_EQ(CheckCAE(CompraRecibida(), p), c.ok);
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.aviso)});
    }
    // One login for the three, under its own service.
    EXPECT_EQ(Operaciones().count(QStringLiteral("loginCms")), 1);
    EXPECT_FALSE(TokenDe(QStringLiteral("wscdc")).isEmpty());
    EXPECT_EQ(Operaciones().count(QStringLiteral("ComprobanteConstatar")), 3);
}

TEST_F(LibreriaPropia, VerificationRequestEqualsTheGoldenEnvelope)
{
    m_agencia.concederCredenciales(QStringLiteral("TOKEN-CDC"), QStringLiteral("SIGN-CDC"), kCuit);
    EntradaToken e;
    e.Token = QStringLiteral("TOKEN-CDC");
    e.Sign = QStringLiteral("SIGN-CDC");
    e.Expiration = AhoraWsaa().addSecs(6 * 3600);
    GuardarEntradaToken(ArchivoTokens(kCuit), QStringLiteral("wscdc"), e);
    ASSERT_FALSE(CheckCAE(CompraRecibida(), p));
    const QByteArray cuerpo =
        UltimoPedido(QStringLiteral("ComprobanteConstatar")).value(QStringLiteral("cuerpo")).toString().toUtf8();
    EXPECT_EQ(cuerpo, LeerArchivo(SourcePath(QStringLiteral("tests/einvoicing/golden/ConstatarComprobante.xml"))));
}

TEST_F(LibreriaPropia, VerificationRepliesThatCannotBeReadAreErrorsNamingTheOperation)
{
    const struct {
        const char* nombre;
        const char* cuerpo;
        const char* aviso;
    } casos[] = {
        {"missing result",
         "<ComprobanteConstatarResponse xmlns=\"http://servicios1.afip.gob.ar/wscdc/\"><ComprobanteConstatarResult>"
         "<FchProceso>20261120</FchProceso></ComprobanteConstatarResult></ComprobanteConstatarResponse>",
         "ComprobanteConstatarResult/Resultado"},
        {"code that is not a number",
         "<ComprobanteConstatarResponse xmlns=\"http://servicios1.afip.gob.ar/wscdc/\"><ComprobanteConstatarResult>"
         "<Resultado>R</Resultado><Observaciones><Obs><Code>x</Code><Msg>m</Msg></Obs></Observaciones>"
         "</ComprobanteConstatarResult></ComprobanteConstatarResponse>",
         "Observaciones/Obs/Code"},
        {"wrong element", "<Otra xmlns=\"http://servicios1.afip.gob.ar/wscdc/\"/>", "ComprobanteConstatar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        m_agencia.enlaceResponde(kRutaWscdc, QString::fromUtf8(c.cuerpo));
        avisos.clear();
        EXPECT_FALSE(CheckCAE(CompraRecibida(), p));
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.first().contains(QString::fromUtf8(c.aviso))) << qPrintable(avisos.first());
        EXPECT_FALSE(avisos.first().contains(QStringLiteral("con éxito")));
    }
}

// ---- Taxpayer register ----

namespace {

QJsonObject Domicilio(const QString& direccion, const QString& localidad, int idProvincia, const QString& provincia,
                      const QString& cp)
{
    return {{QStringLiteral("direccion"), direccion},
            {QStringLiteral("localidad"), localidad},
            {QStringLiteral("idProvincia"), idProvincia},
            {QStringLiteral("descripcionProvincia"), provincia},
            {QStringLiteral("codPostal"), cp}};
}

} // namespace

TEST_F(LibreriaPropia, QuickCompanyCreationTakesTheRegistersData)
{
    QJsonObject padron;
    padron[QStringLiteral("30546676168")] = QJsonObject{
        {QStringLiteral("razonSocial"), QStringLiteral("GOBIERNO DE LA CIUDAD DE BUENOS AIRES")},
        {QStringLiteral("domicilio"),
         Domicilio(QStringLiteral("USPALLATA 3160 - PISO 1"), QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES"), 0,
                   QStringLiteral("CIUDAD AUTONOMA BUENOS AIRES"), QStringLiteral("1437"))},
        {QStringLiteral("impuestos"), QJsonArray{30, 10}}};
    m_agencia.fe(QStringLiteral("padron"), padron);
    provImpuestos.GetDatosFromAFIP = [this](const QString& nro, TREmpresa& e, QString& estado) {
        return GetDatosFromAFIP(nro, e, estado, p);
    };
    TAltaRapidaEmpresa alta('C', TREmpresa{}, p);
    alta.SetCodigo(QStringLiteral("GCBA"));
    ASSERT_TRUE(alta.AceptarCodigo()) << qPrintable(avisos.join(QLatin1Char('\n')));
    ASSERT_TRUE(alta.ObtenerDatosAFIP(30546676168LL)) << qPrintable(avisos.join(QLatin1Char('\n')));
    ASSERT_FALSE(preguntas.isEmpty());
    EXPECT_TRUE(preguntas.last().contains(QStringLiteral("ESTADO       : ACTIVO"))) << qPrintable(preguntas.last());
    EXPECT_EQ(alta.Guardar(false), TGuardadoAltaRapida::Guardado) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Nombre, Direccion, Localidad, Provincia, CodigoProvincia, "
                                   "CodPostal, CodCondIVA, TipoDocumento, CUIT) FROM Empresas WHERE Codigo = 'GCBA'")),
              QStringLiteral("GOBIERNO DE LA CIUDAD DE BUENOS AIRES|USPALLATA 3160|CIUDAD AUTONOMA BUENOS AIRES|"
                             "Capital Federal|%1|1437|2|80|30546676168")
                  .arg(GetEqCodProvinciaSisEnAFIP(0)));
    EXPECT_FALSE(TokenDe(QStringLiteral("ws_sr_padron_a5")).isEmpty());
    const QString ticket = m_agencia.pedido(0).value(QStringLiteral("ticket")).toString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("<service>ws_sr_padron_a5</service>"))) << qPrintable(ticket);
}

TEST_F(LibreriaPropia, RegisterLookUpsThatFindNoActiveTaxpayerChangeNothing)
{
    QJsonObject padron;
    padron[QStringLiteral("20111111112")] =
        QJsonObject{{QStringLiteral("apellido"), QStringLiteral("GOMEZ")},
                    {QStringLiteral("nombre"), QStringLiteral("JUAN")},
                    {QStringLiteral("estadoClave"), QStringLiteral("INACTIVO")},
                    {QStringLiteral("domicilio"), Domicilio(QStringLiteral("SAN MARTIN 10"), QStringLiteral("SALTA"),
                                                            17, QStringLiteral("SALTA"), QStringLiteral("4400"))}};
    m_agencia.fe(QStringLiteral("padron"), padron);
    const struct {
        const char* nombre;
        const char* cuit;
        const char* falla; // a fault the register answers with, or nullptr
        const char* aviso;
        bool consulta; // a request reaches the register
    } casos[] = {
        {"not found", "30712345671", nullptr, "No existe persona con ese Id", true},
        {"inactive key", "20111111112", nullptr, "La CUIT 20111111112 tiene la clave en estado INACTIVO.", true},
        {"fault", "20111111112",
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Error interno de la "
         "aplicacion</faultstring></soapenv:Fault>",
         "Error interno de la aplicacion", true},
        {"check digit", "30-71234567-2", nullptr, "El número 30712345672 no es una CUIT válida.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.falla)
            m_agencia.enlaceResponde(kRutaPadron, QString::fromUtf8(c.falla), 500);
        TREmpresa e;
        e.Nombre = QStringLiteral("SIN CAMBIOS");
        QString estado = QStringLiteral("-");
        avisos.clear();
        const int antes = m_agencia.pedidos();
        EXPECT_FALSE(GetDatosFromAFIP(QString::fromUtf8(c.cuit), e, estado, p));
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(e.Nombre.str(), QStringLiteral("SIN CAMBIOS"));
        EXPECT_EQ(estado, QStringLiteral("-"));
        EXPECT_EQ(Operaciones().mid(antes).contains(QStringLiteral("getPersona_v2")) ||
                      (c.falla && m_agencia.pedidos() > antes),
                  c.consulta);
    }
}

// The same answers reached from quick company creation: told, no question
// asked, and the company as the user typed it.
TEST_F(LibreriaPropia, QuickCompanyCreationKeepsWhatWasTypedWhenTheRegisterGivesNoTaxpayer)
{
    QJsonObject padron;
    padron[QStringLiteral("20111111112")] =
        QJsonObject{{QStringLiteral("apellido"), QStringLiteral("GOMEZ")},
                    {QStringLiteral("nombre"), QStringLiteral("JUAN")},
                    {QStringLiteral("estadoClave"), QStringLiteral("INACTIVO")},
                    {QStringLiteral("domicilio"), Domicilio(QStringLiteral("SAN MARTIN 10"), QStringLiteral("SALTA"),
                                                            17, QStringLiteral("SALTA"), QStringLiteral("4400"))}};
    m_agencia.fe(QStringLiteral("padron"), padron);
    provImpuestos.GetDatosFromAFIP = [this](const QString& nro, TREmpresa& e, QString& estado) {
        return GetDatosFromAFIP(nro, e, estado, p);
    };
    const struct {
        const char* nombre;
        qint64 cuit;
        const char* falla; // a fault the register answers with, or nullptr
        const char* aviso;
    } casos[] = {
        {"not found", 30712345671LL, nullptr, "No existe persona con ese Id"},
        {"inactive key", 20111111112LL, nullptr, "La CUIT 20111111112 tiene la clave en estado INACTIVO."},
        {"fault", 20111111112LL,
         "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Error interno de la "
         "aplicacion</faultstring></soapenv:Fault>",
         "Error interno de la aplicacion"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.falla)
            m_agencia.enlaceResponde(kRutaPadron, QString::fromUtf8(c.falla), 500);
        TAltaRapidaEmpresa alta('C', TREmpresa{}, p);
        alta.SetCodigo(QStringLiteral("TIP"));
        ASSERT_TRUE(alta.AceptarCodigo()) << qPrintable(avisos.join(QLatin1Char('\n')));
        alta.Fila.Nombre = QStringLiteral("TIPEADO S.A.");
        alta.Fila.Direccion = QStringLiteral("Belgrano 120");
        alta.Fila.CodCondIVA = 2;
        avisos.clear();
        preguntas.clear();
        EXPECT_FALSE(alta.ObtenerDatosAFIP(c.cuit));
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_TRUE(preguntas.isEmpty()) << qPrintable(preguntas.join(QLatin1Char('\n')));
        EXPECT_EQ(alta.Fila.Nombre.str(), QStringLiteral("TIPEADO S.A."));
        EXPECT_EQ(alta.Fila.Direccion.str(), QStringLiteral("Belgrano 120"));
        EXPECT_EQ(alta.Fila.CodCondIVA, 2);
        EXPECT_TRUE(alta.Fila.CUIT.str().isEmpty());
    }
}

TEST_F(LibreriaPropia, RegisterReplyOfHostileTextsIsStoredCutAsTyped)
{
    const QString largo = QString(QStringLiteral("O'Brien \"y\" C\\ia\nS.A. ")).repeated(500); // 11,000 characters
    QJsonObject padron;
    padron[QStringLiteral("30546676168")] =
        QJsonObject{{QStringLiteral("razonSocial"), largo},
                    {QStringLiteral("domicilio"), Domicilio(QStringLiteral("Av. \"Libertador\" 1\\2 'B'\nPB"), largo, 2,
                                                            QStringLiteral("CATAMARCA"), QStringLiteral("4700"))},
                    {QStringLiteral("monotributo"), true}};
    // The person without a fiscal address is found too; the row's address stays.
    padron[QStringLiteral("20111111112")] = QJsonObject{{QStringLiteral("apellido"), QStringLiteral("GOMEZ")},
                                                        {QStringLiteral("nombre"), QStringLiteral("JUAN")}};
    m_agencia.fe(QStringLiteral("padron"), padron);
    provImpuestos.GetDatosFromAFIP = [this](const QString& nro, TREmpresa& e, QString& estado) {
        return GetDatosFromAFIP(nro, e, estado, p);
    };
    TAltaRapidaEmpresa alta('C', TREmpresa{}, p);
    alta.SetCodigo(QStringLiteral("OBR"));
    ASSERT_TRUE(alta.AceptarCodigo());
    alta.Fila.Telefono = QStringLiteral("011-4444-5555");
    ASSERT_TRUE(alta.ObtenerDatosAFIP(30546676168LL)) << qPrintable(avisos.join(QLatin1Char('\n')));
    EXPECT_EQ(alta.Guardar(false), TGuardadoAltaRapida::Guardado) << qPrintable(avisos.join(QLatin1Char('\n')));
    // Stored as the same text typed in the window would be: cut to the
    // columns, quotes and backslashes as a company's texts keep them.
    auto comoTipeado = [](QString t) {
        return t.replace(QLatin1Char('\''), QChar(0x00B4)).replace(QLatin1Char('\\'), QLatin1Char('/'));
    };
    EXPECT_EQ(Texto(QStringLiteral("SELECT Nombre FROM Empresas WHERE Codigo = 'OBR'")), comoTipeado(largo.left(120)));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Direccion FROM Empresas WHERE Codigo = 'OBR'")),
              comoTipeado(QStringLiteral("Av. \"Libertador\" 1\\2 'B'\nPB")));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Localidad FROM Empresas WHERE Codigo = 'OBR'")),
              comoTipeado(largo.left(60)));
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', CodCondIVA, Telefono) FROM Empresas WHERE Codigo = 'OBR'")),
              QStringLiteral("7|011-4444-5555"));

    TREmpresa e;
    QString estado;
    ASSERT_TRUE(GetDatosFromAFIP(QStringLiteral("20-11111111-2"), e, estado, p));
    EXPECT_EQ(e.Nombre.str(), QStringLiteral("GOMEZ JUAN"));
    EXPECT_TRUE(e.Direccion.str().isEmpty());
    EXPECT_EQ(e.CodCondIVA, 1);
}

TEST_F(LibreriaPropia, RegisterRequestEqualsTheGoldenEnvelope)
{
    m_agencia.concederCredenciales(QStringLiteral("TOKEN-A5"), QStringLiteral("SIGN-A5"), kCuit);
    EntradaToken e;
    e.Token = QStringLiteral("TOKEN-A5");
    e.Sign = QStringLiteral("SIGN-A5");
    e.Expiration = AhoraWsaa().addSecs(6 * 3600);
    GuardarEntradaToken(ArchivoTokens(kCuit), QStringLiteral("ws_sr_padron_a5"), e);
    TREmpresa empresa;
    QString estado;
    EXPECT_FALSE(GetDatosFromAFIP(QStringLiteral("30-54667616-8"), empresa, estado, p)); // not in the register
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No existe persona con ese Id")});
    EXPECT_FALSE(Operaciones().contains(QStringLiteral("loginCms")));
    const QJsonObject pedido = UltimoPedido(QStringLiteral("getPersona_v2"));
    EXPECT_EQ(pedido.value(QStringLiteral("soapaction")).toString(), QStringLiteral("\"\""));
    EXPECT_EQ(pedido.value(QStringLiteral("cuerpo")).toString().toUtf8(),
              LeerArchivo(SourcePath(QStringLiteral("tests/einvoicing/golden/ConsultarPersona.xml"))));
}
