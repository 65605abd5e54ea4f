// "ConstatarCAE" of the purchase check offscreen, from the editor's services
// to the agency and back: the system's own e-invoicing objects log in to the
// stand-in agency's verification service over HTTPS with the company's
// certificate, and sheet 781 is kept as a PDF, never previewed, which is
// read back. A rejected voucher shows the agency's observations and gets no
// sheet.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Fechas.h"
#include "core/ui/UiKeys.h"
#include "einvoicing/FeAFIPPropia.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFactDlgVerificadorCompras.h"
#include "invoicing/ui/FrmFacturador.h"
#include "printing/DestinoPaginas.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The purchase invoice A 0007-00004581 of 20/11/2026 from supplier 4
// (30-68901234-1), net 1,000.00 without VAT rows: the agency's key of it.
const QString kClaveAgencia = QStringLiteral("30689012341:7:1:4581");
const QString kCae = QStringLiteral("76451234560001");

class VerificadorComprasCAE : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("verifcae"), true));
        // The company of the stand-in agency's certificate, with a web-service
        // point of sale whose certificate is set per test.
        AdminSql(*schema,
                 QStringLiteral("UPDATE ComprobantesPeriodoActivoDatos SET Activo = 0;\n"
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

        ed = std::make_unique<TEditorFacturador>(TFFCompraArticulos);
        ed->InsertNuevoTMP();
        ASSERT_TRUE(CargarComprobanteTmp(ed->IdCompTmp(), f));
        f.Cab.Tipo = 26;
        f.Cab.IdEmpresa = 4;
        f.Cab.NroPtoVta = QStringLiteral("0007");
        f.Cab.Numero = QStringLiteral("00004581");
        f.Cab.CUIT = QStringLiteral("30-68901234-1");
        f.Cab.FechaYHora = ToTDateTime(QDate(2026, 11, 20));
        f.Cab.NetoGravadoFinal = 1000;
        f.Cab.TotalSinIVAIncluidoFinal = 1000;
        GuardarComprobanteTmp(f);
    }
    void TearDown() override
    {
        if (ed)
            EliminaTMPS(*ed, f);
        ed.reset();
        SetDestinoPaginas(m_destinoAnterior);
        feafip::SetFabrica(m_anterior);
        LiberarDataModule();
        LiberarIni();
    }

    // The check opened from the editor's services: the code typed,
    // "ConstatarCAE" pressed, the check cancelled; the sheet's file comes back.
    QString ConstatarDesdeLaVentana()
    {
        QString pdf = QStringLiteral("sin abrir");
        AlAbrir([&](QDialog* d) {
            auto* w = qobject_cast<TFrmFactDlgVerificadorCompras*>(d);
            ASSERT_NE(w, nullptr);
            w->EdtCAIE->setText(kCae);
            emit w->EdtCAIE->textEdited(w->EdtCAIE->text());
            w->BtnConstatarCAE->click();
            pdf = w->PdfCAE;
            w->BtnCancelar->click();
        });
        TServiciosFrmFacturador servicios;
        EXPECT_FALSE(servicios.VerificarCompra(*ed, f));
        return pdf;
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
    std::unique_ptr<TEditorFacturador> ed;
    TComprobanteTmp f;
};

} // namespace

TEST_F(VerificadorComprasCAE, TheAgencysAnswerAndSheet781AsAPdf)
{
    m_agencia.fe(QStringLiteral("constataciones"),
                 QJsonObject{{kClaveAgencia, QJsonObject{{QStringLiteral("resultado"), QStringLiteral("A")}}}});
    const QString pdf = ConstatarDesdeLaVentana();
    EXPECT_EQ(m_seam.messages(), QStringList{QStringLiteral("AFIP : Comprobante constatado con éxito.")});

    // The agency was asked for this voucher under the sales type of a
    // purchase invoice A, after a login of its own service.
    EXPECT_EQ(Operaciones(), (QStringList{QStringLiteral("loginCms"), QStringLiteral("ComprobanteConstatar")}));
    const QString ticket = m_agencia.pedido(0).value(QStringLiteral("ticket")).toString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("<service>wscdc</service>"))) << qPrintable(ticket);
    const QString cuerpo = m_agencia.pedido(1).value(QStringLiteral("cuerpo")).toString();
    for (const QString& e :
         {QStringLiteral("<CuitEmisor>30689012341</CuitEmisor>"), QStringLiteral("<PtoVta>7</PtoVta>"),
          QStringLiteral("<CbteTipo>1</CbteTipo>"), QStringLiteral("<CbteNro>4581</CbteNro>"),
          QStringLiteral("<CbteFch>20261120</CbteFch>"), QStringLiteral("<ImpTotal>1000</ImpTotal>"),
          QStringLiteral("<CodAutorizacion>") + kCae + QStringLiteral("</CodAutorizacion>"),
          QStringLiteral("<DocNroReceptor>20123456786</DocNroReceptor>")})
        EXPECT_TRUE(cuerpo.contains(e)) << qPrintable(e) << "\n" << qPrintable(cuerpo);

    // Sheet 781 asked for as a PDF is a PDF with a name, in the program
    // folder, and nothing went to a preview or a printer.
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(pdf);
    EXPECT_EQ(Pdfs(), QStringList{QFileInfo(pdf).fileName()});
    EXPECT_TRUE(m_destino.Documentos().isEmpty());
    const QString texto = PdfText(pdf).simplified();
    for (const QString& e : {QStringLiteral("CONSTATACION DE COMPROBANTE - CAE"), QStringLiteral("0007-00004581"), kCae,
                             QStringLiteral("30-68901234-1"), QStringLiteral("20/11/2026")})
        EXPECT_TRUE(texto.contains(e)) << qPrintable(e) << "\n" << qPrintable(texto);

    // Rejected: the agency's observations, no sheet; the login is reused.
    m_agencia.fe(
        QStringLiteral("constataciones"),
        QJsonObject{
            {kClaveAgencia, QJsonObject{{QStringLiteral("resultado"), QStringLiteral("R")},
                                        {QStringLiteral("observaciones"),
                                         QJsonArray{QJsonArray{102, QStringLiteral("El CAE informado no "
                                                                                   "corresponde al comprobante")}}}}}});
    QFile::remove(pdf);
    m_seam.clear();
    EXPECT_TRUE(ConstatarDesdeLaVentana().isEmpty());
    EXPECT_EQ(m_seam.messages(),
              QStringList{QStringLiteral("AFIP : 102 - El CAE informado no corresponde al comprobante")});
    EXPECT_TRUE(Pdfs().isEmpty());
    EXPECT_TRUE(m_destino.Documentos().isEmpty());
    EXPECT_EQ(Operaciones().count(QStringLiteral("loginCms")), 1);
    EXPECT_EQ(Operaciones().count(QStringLiteral("ComprobanteConstatar")), 2);
}
