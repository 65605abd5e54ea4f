// A collection composed by keys in the composition window with the INI
// switch "EsQXR" on, offscreen on the real server: its OK saves the
// collection and invoices the part paid through banks as one "PEDIDO" line
// at the branch's general invoicing point of sale, a web point here. The
// invoice is authorised by the stand-in agency, printed to the PDF its
// template names, paid (state 1) and withdrawn from the current account;
// its price is the banked amount without the VAT of the branch's article.
// Opened as the treasury's entry opens it, the invoice is made at once;
// opened by the finish of an invoice in the editor window, that editor is
// never released, and the banked part is invoiced when its finish returns.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/Registry.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/ImpresionComprobante.h"
#include "invoicing/PuntoDeVentaWeb.h"
#include "invoicing/ui/FacturadorXParams.h"
#include "invoicing/ui/FrmCondicionesPagos.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/FrmModoPago.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/ui/PreguntasImpresion.h"
#include "support/AgenciaSimulada.h"
#include "support/PdfText.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/ProveedorTesoreria.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "invoicing/FilasConsulta.h"
#include "invoicing/ui/VentanasModales.h"
#include "invoicing/ui/EditorMostrado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace trv;
using namespace trv::test;

namespace {

const QString kCuit = QStringLiteral("20123456786");

void Exec(const QString& sql) { Conexion().exec(sql); }

// Types a text into a field, key by key.
void Teclear(QWidget* w, const QString& texto)
{
    for (QChar c : texto)
        Tecla(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// The collection composed as a cashier does: cash on its tab (F3, Ins, the
// amount, F2), a transfer to the own bank B01 on its tab (F6, Ins, its
// number and amount, F2), and the OK (F9).
void Componer(TFrmCobrosPagosConformacion* f, const QString& efectivo, const QString& transferencia)
{
    Tecla(Foco(f), Qt::Key_F3);
    Tecla(Foco(f), Qt::Key_Insert);
    ASSERT_TRUE(f->EdtImporteEfectivo->isEnabled());
    Teclear(f->EdtImporteEfectivo, efectivo);
    Tecla(f->EdtImporteEfectivo, Qt::Key_F2);
    if (!transferencia.isEmpty()) {
        Tecla(Foco(f), Qt::Key_F6);
        ASSERT_EQ(f->PgCtrl->currentWidget(), f->TabTrfBco);
        Tecla(Foco(f), Qt::Key_Insert);
        ASSERT_TRUE(f->EdtImporteTrf->isEnabled());
        const int banco = f->CmbBancoPropio->findText(QStringLiteral("B01"), Qt::MatchStartsWith);
        ASSERT_GE(banco, 0);
        f->CmbBancoPropio->setCurrentIndex(banco);
        Teclear(f->EdtNroTrf, QStringLiteral("77120"));
        Teclear(f->EdtImporteTrf, transferencia);
        Tecla(f->EdtImporteTrf, Qt::Key_F2);
        ASSERT_EQ(f->GrdTrfBco->rowCount(), 1);
    }
    ASSERT_DOUBLE_EQ(f->Conf.Restan, 0);
    ASSERT_TRUE(f->JvXPBtnOk->isEnabled());
    Tecla(Foco(f), Qt::Key_F9);
}

class CobroEsQXRVentana : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(m_agencia.enMarcha());
        m_tmpAntes = qgetenv("TMPDIR");
        InicIni();
        InicLog();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        schema = FreshCompany(QStringLiteral("cobroesqxr"), true,
                              {QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql"),
                               QStringLiteral("tests/invoicing/seeds/punta-a-punta.sql"),
                               QStringLiteral("tests/invoicing/seeds/cobro-esqxr.sql")});
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        PrepararPuntoDeVentaWeb(m_agencia, kCuit);
        Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, "
                            "Activo, Estado) SELECT 1, 'admin', EsSistema, Id_AList, ActionListName, 1, 20 FROM "
                            "vxtables.ActionsLists WHERE ActionListName = 'ActCompWSFE'"));
        IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsQXR"), QStringLiteral("SI"));
        // The invoices A of the web point of sale print to a PDF named by
        // the template.
        InicWRegPtoVta(1, 5, QList<int>{12});
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, 5), true));
        reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
        reg.WriteString(QStringLiteral("PDFPath"),
                        dir.filePath(QStringLiteral("@TIPOCOMPROBANTE @NROCOMPROBANTE.pdf")));
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_12"), 1);
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_12"), 0);
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        contabilidad.UsaAsientosAutomaticos = [] { return false; };
        // The program's treasury, printing and invoicing windows; the
        // latter set the composition's hook.
        InstalarTesoreriaUi();
        InstalarImpresionComprobantes(PreguntasImpresionAlUsuario());
        InstalarFacturacionUi();
        desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
    }
    void TearDown() override
    {
        v.reset();
        trv::FrmFacturador = nullptr;
        EXPECT_EQ(CantFacturasBancarizadasPendientes(), 0);
        SetFacturarParteBancarizadaDeCobro({});
        ImpresoresComprobantes() = {};
        TerminarImpresion();
        if (m_tmpAntes.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpAntes);
        QLocale::setDefault(m_locale);
        LiberarDataModule();
        LiberarIni();
    }

    // The invoices with a "PEDIDO" line made after voucher despuesDe.
    static QList<qint32> FacturasPedido(qint32 despuesDe)
    {
        QList<qint32> r;
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT DISTINCT Id_Comprobante FROM ComprobantesDetalles WHERE "
                                                      "CodigoArticulo = 'PEDIDO' AND Id_Comprobante > %1 ORDER BY 1")
                                           .arg(despuesDe));
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }
    // The collection the composition saved: the first receipt since the
    // test began (the hidden editor's payment of the invoice may add its
    // own receipt after it).
    static qint32 PrimerCobro(qint32 despuesDe)
    {
        return Valor<qint32>(QStringLiteral("SELECT IFNULL(MIN(Id_Comprobante), 0) FROM Comprobantes WHERE "
                                            "TipoComprobante = 42 AND Id_Comprobante > %1")
                                 .arg(despuesDe));
    }

    // What the invoice of a collection's banked part must be: invoice A
    // `numero` of the web point of sale to the collection's customer for
    // `total` (the banked amount), one line of the branch's article at
    // `precio` with its 10.5 % VAT row, paid, its current-account entry
    // withdrawn, authorised by the agency and printed to its PDF.
    void VerificarFactura(qint32 id, qint32 cobro, int numero, const QString& total, const QString& precio,
                          const QString& iva)
    {
        const QString i = QString::number(id);
        const QString nro = QStringLiteral("0005-%1").arg(numero, 8, 10, QLatin1Char('0'));
        EXPECT_EQ(Filas(QStringLiteral("SELECT TipoComprobante, CONCAT(NroPtoVta, '-', LPAD(NroComprobante, 8, '0')), "
                                       "Estado, Id_Empresa, CAST(Total AS DECIMAL(14,2)), Concepto FROM Comprobantes "
                                       "WHERE Id_Comprobante = %1")
                            .arg(i)),
                  QStringLiteral("12|%1|1|9901|%2|%3").arg(nro, total, GetNombreAbrevYNroComprobante(cobro)));
        // The banked part of the collection is the invoice's total.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(SUM(Importe) AS DECIMAL(14,2)) FROM ComprobantesFormaPagoDetalle "
                                       "WHERE Id_Comprobante = %1 AND TipoMovCaja IN (4, 5, 6, 7, 15) AND "
                                       "IFNULL(Estado, 20) = 20")
                            .arg(cobro)),
                  total);
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CodigoArticulo, CAST(Cantidad AS DECIMAL(10,2)), "
                                       "CAST(Precio AS DECIMAL(14,2)) FROM ComprobantesDetalles WHERE "
                                       "Id_Comprobante = %1 AND NOT(Estado = 22)")
                            .arg(i)),
                  QStringLiteral("9981|PEDIDO|1.00|") + precio);
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(PorcIVA AS DECIMAL(5,2)), CAST(BaseImp AS DECIMAL(14,2)), "
                                       "CAST(ImporteIVA AS DECIMAL(14,2)) FROM ComprobantesTasasIva WHERE "
                                       "Id_Comprobante = %1 AND Estado = 20")
                            .arg(i)),
                  QStringLiteral("10.50|%1|%2").arg(precio, iva));
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(TotalFinal AS DECIMAL(14,2)) FROM ComprobantesCalc WHERE "
                                       "Id_Comp = %1")
                            .arg(i)),
                  total);
        // Paid: its current-account entry stays, withdrawn.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, CAST(Importe AS DECIMAL(14,2)) FROM CCEmpre WHERE "
                                       "Id_Comprobante = %1")
                            .arg(i)),
                  QStringLiteral("22|") + total);

        // The agency's code, as the agency keeps it for that number.
        const QStringList fe =
            Filas(QStringLiteral("SELECT Autorizado, CAIE, CAIEVto FROM ComprobantesCalc WHERE Id_Comp = %1").arg(i))
                .split(QLatin1Char('|'));
        ASSERT_EQ(fe.size(), 3);
        EXPECT_EQ(fe[0], QStringLiteral("1"));
        const QString cae = fe[1];
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(cae).hasMatch()) << qPrintable(cae);
        EXPECT_NE(fe[2], QStringLiteral("NULL"));
        EXPECT_EQ(m_agencia.fe()
                      .value(QStringLiteral("emitidos"))
                      .toObject()
                      .value(kCuit + QStringLiteral(":5:1:%1").arg(numero))
                      .toObject()
                      .value(QStringLiteral("cae"))
                      .toString(),
                  cae);

        // The PDF at its template path shows the number, the code and the line.
        const QString pdf = dir.filePath(QStringLiteral("Factura A %1.pdf").arg(nro));
        ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(QDir(dir.path()).entryList().join(QLatin1Char(',')));
        const QString texto = PdfText(pdf);
        for (const QString& esperado :
             {nro, cae, QStringLiteral("DISTRIBUIDORA SIERRAS CHICAS S.R.L."), QStringLiteral("PEDIDO")})
            EXPECT_TRUE(texto.contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(texto);
    }

    TFrmFacturador& AbrirEditor() { return AbrirEditorMostrado(v, TFFactArticulos); }
    QWidget* Destino() const { return DestinoEnGrilla(*v); }
    void Escribir(const QString& texto) { EscribirEnGrilla(*v, texto); }

    TempProgramFolder programa;
    AgenciaSimulada m_agencia;
    EntornoAgencia m_entorno{m_agencia};
    ScriptedSeam seam;
    DobleContabilidad contabilidad;
    QTemporaryDir dir;
    QTemporaryDir tmp;
    QString schema;
    std::unique_ptr<TFrmFacturador> v;
    QByteArray m_tmpAntes;
    QLocale m_locale;
    qint32 desde = 0;
};

} // namespace

// The composition opened as the treasury's entry opens it, a collection on
// account of 1,600.00: cash and a transfer of 1,105.00 give the invoice of
// 1,105.00 (1,000.00 and 105.00 of VAT at 10.5 %); cash alone gives none.
TEST_F(CobroEsQXRVentana, TheCompositionsOKInvoicesTheBankedPartAtOnce)
{
    struct Caso {
        const char* nombre;
        const char* efectivo;
        const char* transferencia;
        bool factura;
    } casos[] = {
        {"cash and a bank transfer", "495", "1105", true},
        {"cash only", "1600", "", false},
    };
    TREmpresa e;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 9901, e));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        seam.clear();
        const qint64 trabajo = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante"));
        const qint32 antes = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
        bool compuesto = false;
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
            ASSERT_NE(f, nullptr);
            Componer(f, QLatin1String(c.efectivo), QLatin1String(c.transferencia));
            compuesto = true;
        });
        TAComprobantesImpagos imp;
        EXPECT_EQ(
            PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P', 1600),
            1)
            << qPrintable(seam.steps().join(QLatin1Char('\n')));
        ASSERT_TRUE(compuesto);
        const qint32 cobro = PrimerCobro(antes);
        ASSERT_NE(cobro, 0);
        EXPECT_EQ(trv::FrmFacturador, nullptr);
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), trabajo);
        const QStringList preguntas = seam.messages();
        if (!c.factura) {
            EXPECT_TRUE(FacturasPedido(antes).isEmpty());
            EXPECT_EQ(preguntas, QStringList{QStringLiteral("Realiza la operación?.")});
            continue;
        }
        EXPECT_EQ(preguntas, (QStringList{QStringLiteral("Realiza la operación?."), kAutorizarComprobanteFE}));
        const QList<qint32> facturas = FacturasPedido(antes);
        VerificarFactura(facturas[0], cobro, 1, QStringLiteral("1105.00"), QStringLiteral("1000.00"),
                         QStringLiteral("105.00"));
    }
}

// An invoice of a concrete mixer (541,438.95 with its VAT at 10.5 %) typed
// in the editor window, on "A convenir" and paid in the composition its
// finish opens: 100,000.00 in cash and 441,438.95 by transfer. The
// composition's OK leaves the editor registered and invoices nothing yet;
// once the editor's finish returns, the banked part is invoiced:
// 441,438.95 / 1.105 = 399,492.26 and 41,946.69 of VAT.
TEST_F(CobroEsQXRVentana, WithTheEditorOpenTheBankedPartWaitsForItsFinish)
{
    Ventanas modales;
    modales.manejar[QStringLiteral("TFrmNotaDlg")] = [](QDialog* d) { Tecla(d, Qt::Key_F2); };
    modales.manejar[QStringLiteral("TFrmCondicionesPagosABM")] = [](QDialog* d) {
        auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
        for (int i = 0; i < f->Grilla->rowCount(); ++i) {
            f->Grilla->setCurrentCell(i, 0);
            if (f->Actual().Descripcion == QLatin1String("A convenir"))
                break;
        }
        Tecla(f->Grilla, Qt::Key_F2);
    };
    // "A convenir" asks the condition as a text.
    modales.manejar[QStringLiteral("TFrmLinea")] = [](QDialog* d) {
        auto* f = qobject_cast<TFrmLinea*>(d);
        f->EditLinea->setFocus();
        Teclear(f->EditLinea, QStringLiteral("Efectivo y transferencia"));
        Tecla(f->EditLinea, Qt::Key_F2);
    };
    // F3: the combined mode, which opens the composition.
    modales.manejar[QStringLiteral("TFrmModoPago")] = [](QDialog* d) { Tecla(d, Qt::Key_F3); };
    int pendientes = -1;
    TFrmFacturador* registrado = nullptr;
    qsizetype pedidosAlOk = -1;
    modales.manejar[QStringLiteral("TFrmCobrosPagosConformacion")] = [&](QDialog* d) {
        auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
        Componer(f, QStringLiteral("100000"), QStringLiteral("441438,95"));
        // The collection is saved; its banked part waits for the editor.
        pendientes = CantFacturasBancarizadasPendientes();
        registrado = trv::FrmFacturador;
        pedidosAlOk = FacturasPedido(desde).size();
    };

    TFrmFacturador& w = AbrirEditor();
    ASSERT_TRUE(w.isActiveWindow());
    w.DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
    Escribe(&w, QStringLiteral("4100"));
    Tecla(Foco(&w), Qt::Key_Tab);
    ASSERT_EQ(w.f.Cab.IdEmpresa, 9901);
    w.DBGrdFact->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.ed.InicializoComp);
    ASSERT_EQ(w.f.Cab.IdPtoVta, 5);
    w.Grd.IrALinea(0);
    w.Grd.IrAColumna(ColCodigoArticulo);
    w.DBGrdFact->Sincronizar();
    Escribir(QStringLiteral("HORM-130"));
    Tecla(Destino(), Qt::Key_Tab);
    for (int i = 0; i < 8 && w.Grd.Columna() != ColCantidad; ++i)
        Tecla(Destino(), Qt::Key_Tab);
    ASSERT_EQ(w.Grd.Columna(), ColCantidad);
    Escribir(QStringLiteral("1"));
    Tecla(Destino(), Qt::Key_Tab);
    // On to a new empty line, and back up to the mixer's.
    for (int i = 0; i < 20 && w.f.Detalles.size() == 1; ++i)
        Tecla(Destino(), Qt::Key_Tab);
    Tecla(Destino(), Qt::Key_Up);
    EXPECT_EQ(QString::number(w.f.Cab.TotalFinal, 'f', 2), QStringLiteral("541438.95"));
    ASSERT_TRUE(w.cxBtnTerminar->isEnabled());
    Tecla(Destino(), Qt::Key_F9);

    EXPECT_TRUE(std::any_of(modales.abiertas.begin(), modales.abiertas.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("TFrmCobrosPagosConformacion: "));
    })) << qPrintable(modales.abiertas.join(QLatin1Char('\n')));
    // At the composition's OK: the editor still registered, the banked part
    // waiting, no invoice of it yet.
    EXPECT_EQ(pendientes, 1);
    EXPECT_EQ(registrado, &w);
    EXPECT_EQ(pedidosAlOk, 0);

    // The editor's own invoice: number 1, paid by the collection.
    const qint32 venta = w.ed.IdUltCompGenerado;
    ASSERT_NE(venta, 0) << qPrintable(seam.steps().join(QLatin1Char('\n')));
    EXPECT_EQ(Filas(QStringLiteral("SELECT CONCAT(NroPtoVta, '-', LPAD(NroComprobante, 8, '0')), "
                                   "CAST(Total AS DECIMAL(14,2)), CAST(Saldo AS DECIMAL(14,2)) FROM Comprobantes "
                                   "WHERE Id_Comprobante = %1")
                        .arg(venta)),
              QStringLiteral("0005-00000001|541438.95|0.00"));
    const qint32 cobro = PrimerCobro(desde);
    ASSERT_NE(cobro, 0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)) FROM "
                                   "ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 AND IFNULL(Estado, 20) = 20 "
                                   "ORDER BY Id_CompFormaPagoDetalle")
                        .arg(cobro)),
              QStringLiteral("3|100000.00; 7|441438.95"));

    // Once the finish returned: the banked part invoiced after the sale, the
    // editor still open and registered, on a new voucher.
    EXPECT_EQ(CantFacturasBancarizadasPendientes(), 0);
    const QList<qint32> facturas = FacturasPedido(desde);
    ASSERT_EQ(facturas.size(), 1) << qPrintable(seam.steps().join(QLatin1Char('\n')));
    EXPECT_GT(facturas[0], venta);
    VerificarFactura(facturas[0], cobro, 2, QStringLiteral("441438.95"), QStringLiteral("399492.26"),
                     QStringLiteral("41946.69"));
    EXPECT_EQ(seam.messages().count(kAutorizarComprobanteFE), 2) << qPrintable(seam.messages().join(QLatin1Char('\n')));
    EXPECT_EQ(trv::FrmFacturador, &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), 1);
    EXPECT_EQ(Valor<qint64>(
                  QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(w.ed.IdCompTmp())),
              1);
    w.close();
}
