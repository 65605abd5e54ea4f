// "Comprobar CAE" of "ABM de Comprobantes" offscreen, from the button to the
// agency and back: the system's own e-invoicing objects log in to the
// stand-in agency's verification service over HTTPS with the company's
// certificate, and the check sheet is written as a PDF, which is read back.
// An approved voucher gets its sheet; a rejected one shows the agency's
// observations and gets none.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/ProgramFolder.h"
#include "einvoicing/FeAFIPPropia.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/DestinoPaginas.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The purchase invoice A 0011-00098765 of the demo month, from PINTURERIAS
// DEL LITORAL S.A. (30-54321098-2), 10,168.00: the agency's key of it.
constexpr qint32 kCompra = 33;
const QString kClaveAgencia = QStringLiteral("30543210982:11:1:98765");
const QString kCae = QStringLiteral("76458123456789");

class FrmComprobantesABMLIvaCAETest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("frmlivacae"), true));
        // The company of the stand-in agency's certificate, with a web-service
        // point of sale whose certificate is set per test.
        AdminSql(*schema,
                 QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                "VALUES (1, 'admin', 6, NULL, 20);\n"
                                "UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0;\n"
                                "UPDATE entidades SET NroCUIT = '20-12345678-6' WHERE Id_Entidad = 1;\n"
                                "INSERT INTO PuntosDeVentas (Id_PtoVta, Id_Entidad, Id_PtoVtaClase, NroPtoVta, "
                                "Descripcion, FechaCreacion, Estado) VALUES (9, 1, 4, '0009', "
                                "'Factura electrónica web', '2026-01-02 09:00:00', 20);\n"
                                // Here the company authorises at point 9 only.
                                "UPDATE PuntosDeVentas SET Id_PtoVtaClase = 1 WHERE Id_PtoVta = 3;"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_agencia.enMarcha());
        m_seam.runPrograms(true); // the login signs its ticket with openssl
        InicIni();
        InicLog();
        for (const char* f : {"forms.ini", "chkcae.frm"})
            ASSERT_TRUE(
                QFile::copy(BuildPath(QStringLiteral("bin/")) + QLatin1String(f), ProgramFolder() + QLatin1String(f)))
                << f;
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        Conexion().exec(QStringLiteral("DELETE FROM CrtsWSAFIP"));
        Conexion().queryBound(
            QStringLiteral("INSERT INTO CrtsWSAFIP (Id_Entidad, Id_PtoVta, FechaVto, FileCRTName, FileCRTBin, "
                           "FileKEYBin, Estado) VALUES (1, 9, '2027-12-31', 'trvprueba.crt', ?, ?, 20)"),
            {LeerArchivo(m_agencia.certificadoEmisor()), LeerArchivo(m_agencia.claveEmisor())});
        m_anterior = feafip::SetFabrica(&feafip::FabricaPropia());
        m_destinoAnterior = SetDestinoPaginas(&m_destino);
    }
    void TearDown() override
    {
        SetDestinoPaginas(m_destinoAnterior);
        feafip::SetFabrica(m_anterior);
        LiberarDataModule();
        LiberarIni();
    }

    // The agency's answer for the voucher from now on.
    void Constatacion(const QJsonObject& fila)
    {
        m_agencia.fe(QStringLiteral("constataciones"), QJsonObject{{kClaveAgencia, fila}});
    }
    // Opens the voucher, types its code in edit mode, presses "Comprobar CAE"
    // and leaves without saving; the sheet's file comes back.
    QString ComprobarDesdeLaVentana()
    {
        QString pdf = QStringLiteral("sin abrir");
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmComprobantesABMLIva*>(d);
            ASSERT_NE(f, nullptr);
            f->BtnEdita->click();
            ASSERT_TRUE(f->BtnChkCAE->isEnabled());
            f->EdtCAIE->setText(kCae);
            emit f->EdtCAIE->editingFinished();
            f->BtnChkCAE->click();
            pdf = f->UltimoPdfCAE;
            f->BtnCancelar->click();
            f->BtnSalir->click();
        });
        EXPECT_EQ(PrendeFrmComprobantesABMLIvaxID(kCompra), 1);
        return pdf;
    }
    static QString CaieGuardado()
    {
        return Valor<QString>(QStringLiteral("SELECT IFNULL(CAIE, '-') FROM Comprobantes WHERE Id_Comprobante = ") +
                              QString::number(kCompra));
    }
    QStringList Pdfs() const { return QDir(ProgramFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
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

    static inline QString* schema = nullptr;
    TempProgramFolder m_programa;
    AgenciaSimulada m_agencia;
    EntornoAgencia m_entorno{m_agencia};
    ScriptedSeam m_seam;
    QTemporaryDir m_paginas;
    TDestinoPaginasArchivo m_destino{m_paginas.path()};
    TDestinoPaginas* m_destinoAnterior = nullptr;
    feafip::IFabrica* m_anterior = nullptr;
};

} // namespace

TEST_F(FrmComprobantesABMLIvaCAETest, ApprovedByTheAgencyWritesTheCheckSheet)
{
    Constatacion({{QStringLiteral("resultado"), QStringLiteral("A")}});
    const QString guardado = CaieGuardado();
    const QString pdf = ComprobarDesdeLaVentana();
    EXPECT_EQ(m_seam.messages(), QStringList{QStringLiteral("AFIP : Comprobante constatado con éxito.")});

    // The agency was asked for this voucher, under the sales type of a
    // purchase invoice A, after a login of its own service.
    EXPECT_EQ(Operaciones(), (QStringList{QStringLiteral("loginCms"), QStringLiteral("ComprobanteConstatar")}));
    const QString ticket = m_agencia.pedido(0).value(QStringLiteral("ticket")).toString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("<service>wscdc</service>"))) << qPrintable(ticket);
    const QString cuerpo = m_agencia.pedido(1).value(QStringLiteral("cuerpo")).toString();
    for (const QString& e :
         {QStringLiteral("<CuitEmisor>30543210982</CuitEmisor>"), QStringLiteral("<PtoVta>11</PtoVta>"),
          QStringLiteral("<CbteTipo>1</CbteTipo>"), QStringLiteral("<CbteNro>98765</CbteNro>"),
          QStringLiteral("<CbteFch>20261108</CbteFch>"), QStringLiteral("<ImpTotal>10168</ImpTotal>"),
          QStringLiteral("<CodAutorizacion>") + kCae + QStringLiteral("</CodAutorizacion>"),
          QStringLiteral("<DocNroReceptor>20123456786</DocNroReceptor>")})
        EXPECT_TRUE(cuerpo.contains(e)) << qPrintable(e) << "\n" << qPrintable(cuerpo);

    // Sheet 781, kept as a PDF in the program folder and never previewed or printed.
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(pdf);
    EXPECT_EQ(Pdfs(), QStringList{QFileInfo(pdf).fileName()});
    EXPECT_TRUE(m_destino.Documentos().isEmpty());
    const QString texto = PdfText(pdf).simplified();
    for (const QString& e : {QStringLiteral("0011-00098765"), kCae, QStringLiteral("30-54321098-2")})
        EXPECT_TRUE(texto.contains(e)) << qPrintable(e) << "\n" << qPrintable(texto);

    // Nothing of the voucher changed: the window was left without saving.
    EXPECT_EQ(CaieGuardado(), guardado);
    EXPECT_NE(guardado, kCae);
}

TEST_F(FrmComprobantesABMLIvaCAETest, RejectedOrUnknownShowsTheAgencysObservationsAndWritesNoSheet)
{
    const struct {
        const char* nombre;
        QJsonObject fila; // empty: a voucher the agency does not know
        const char* aviso;
    } casos[] = {
        {"rejected",
         {{QStringLiteral("resultado"), QStringLiteral("R")},
          {QStringLiteral("observaciones"),
           QJsonArray{QJsonArray{102, QStringLiteral("El CAE informado no corresponde al comprobante")},
                      QJsonArray{103, QStringLiteral("El importe total no coincide")}}}},
         "AFIP : 102 - El CAE informado no corresponde al comprobante\n103 - El importe total no coincide"},
        {"unknown", {}, "AFIP : 21 - No existe el comprobante en nuestros registros"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.fila.isEmpty())
            m_agencia.fe(QStringLiteral("constataciones"), QJsonObject{});
        else
            Constatacion(c.fila);
        m_seam.clear();
        const QString pdf = ComprobarDesdeLaVentana();
        EXPECT_EQ(m_seam.messages(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_TRUE(pdf.isEmpty()) << qPrintable(pdf);
        EXPECT_TRUE(Pdfs().isEmpty());
        EXPECT_TRUE(m_destino.Documentos().isEmpty());
    }
    // One login for both checks; each check reached the agency.
    EXPECT_EQ(Operaciones().count(QStringLiteral("loginCms")), 1);
    EXPECT_EQ(Operaciones().count(QStringLiteral("ComprobanteConstatar")), 2);
}
