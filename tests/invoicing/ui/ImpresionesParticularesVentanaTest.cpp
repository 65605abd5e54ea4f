// The voucher inspector's print commands offscreen, with the printers as the
// program installs them: "Imprimir [F7]" on a stock movement previews it
// with the lines of the delivery note it applies, and "Imprimir Resumen"
// (shown under "EsCorvak") prints an invoice's summary form.
#include "../ImpresionesParticularesPrueba.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/settings/Log.h"
#include "core/ui/UiKeys.h"
#include "invoicing/ImpresionComprobante.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/DestinoPaginas.h"
#include "printing/ui/PreguntasImpresion.h"
#include "support/ProveedoresPrueba.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Drives the voucher inspector through its own window and checks what reaches paper by reading the
// PDF back. SetUp builds a fresh company, opens a session for user 1, installs the print handlers
// and swaps the shared page destination for one that writes files into a temporary folder;
// TearDown undoes the shared parts. Each test first prepares its vouchers in the database, then
// calls Pulsar, which opens the inspector, clicks one button and leaves, and at last looks at the
// documents that destino collected.
class ImpresionesParticularesVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InicIni();
        InicLog();
        // The expected texts carry decimal commas, such as 108,90 and 4,000, so the default locale
        // is fixed here and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        schema = FreshCompany(QStringLiteral("impventana"), true);
        AdminSql(schema, kSemillaImpresionesParticulares);
        // The administrator may look at vouchers.
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                        "VALUES (1, 'admin', 6, NULL, 20)"));
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        for (const char* s : {"EsCorvak", "EsQuiben", "EsNalvoro"})
            Interruptor(s, false);
        // As the program sets them at start.
        InstalarImpresionCobrosPagos(PreguntasImpresionAlUsuario());
        InstalarImpresionComprobantes(PreguntasImpresionAlUsuario());
        // The call returns the destination that was in place; it is kept so that TearDown can put
        // it back.
        antes = SetDestinoPaginas(&destino);
    }
    void TearDown() override
    {
        // destino dies with the fixture, so the shared pointer has to stop naming it before then.
        SetDestinoPaginas(antes);
        // The handlers live in a shared object; emptying it keeps those installed by SetUp from
        // reaching the next test.
        ImpresoresComprobantes() = {};
        LiberarDataModule();
        LiberarIni();
    }

    // Opens the inspector on the voucher, clicks the button and leaves.
    void Pulsar(qint64 IdComp, const QString& boton, bool* visible = nullptr)
    {
        // The handler is handed over before the window is opened, because the click has to happen
        // while the inspector is up.
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmComprobantesABM*>(d);
            ASSERT_NE(f, nullptr);
            QPushButton* b = f->Boton(boton);
            ASSERT_NE(b, nullptr);
            if (visible)
                *visible = !b->isHidden();
            // click() also works on a hidden button, as only a disabled one ignores it. The
            // visibility is therefore noted apart, and a call on a hidden button still presses it.
            b->click();
            Tecla(Foco(d), Qt::Key_F2);
        });
        PrendeFrmComprobantesABMxId(qint32(IdComp));
    }

    QTemporaryDir dir;
    TempProgramFolder m_programa;
    QString schema;
    // Declared after dir because its constructor takes the folder's path; being destroyed in the
    // reverse order, it also goes before the folder is removed.
    TDestinoPaginasArchivo destino{dir.path()};
    TDestinoPaginas* antes = nullptr;
    RestauraProveedor<TProveedorImpresion> restauraImpresion;
};

} // namespace

TEST_F(ImpresionesParticularesVentana, ImprimirMovimientoDeStockDesdeElInspector)
{
    ScriptedSeam seam;
    const TRComprobante remito = Generado(25);
    ASSERT_GT(remito.IdComprobante, 0);
    Conexion().exec(QStringLiteral("UPDATE CompDetallesCalc SET Paquetes = 4 WHERE Id_Comp = %1 AND NroRenglon = 1")
                        .arg(remito.IdComprobante));
    const qint64 mov = MovimientoDeStock(remito);
    // The movement is tied to the delivery note here, before printing; the article names expected
    // in the PDF are those of the note's lines.
    Aplicar(mov, {remito.IdComprobante});
    PtoVtaImprime(2, {122}, true);

    Pulsar(mov, QStringLiteral("&Imprimir [F7]"));
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    // A fatal check, since the next line reads element 0.
    ASSERT_EQ(destino.Documentos().size(), 1);
    const auto& doc = destino.Documentos()[0];
    EXPECT_TRUE(doc.vistaPrevia);
    EXPECT_EQ(doc.titulo, QStringLiteral("TRASLADO A DEPOSITO NORTE"));
    const QString texto = PdfText(doc.archivo);
    for (const char* esperado : {"Transferencia de Deposito 0002-00000045", "LATEX INTERIOR 20 L", "ALBA PROFESIONAL",
                                 "AMOLADORA ANGULAR", "4,000"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(ImpresionesParticularesVentana, ImprimirResumenDesdeElInspector)
{
    ScriptedSeam seam;
    const TRComprobante f = Generado(12);
    ASSERT_GT(f.IdComprobante, 0);
    CopiaParaResumen(f);
    PtoVtaImprime(2, {12});

    // Without "EsCorvak" the button is not shown.
    bool visible = true;
    Pulsar(f.IdComprobante, QStringLiteral("Imprimir Resumen"), &visible);
    EXPECT_FALSE(visible);

    Interruptor("EsCorvak", true);
    // The first pass pressed the button although it was hidden, so the count is taken now and the
    // check below asks for one document more than this, not for a total of one.
    const int antesDeResumen = int(destino.Documentos().size());
    Pulsar(f.IdComprobante, QStringLiteral("Imprimir Resumen"), &visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(destino.Documentos().size(), antesDeResumen + 1);
    const auto& doc = destino.Documentos().back();
    EXPECT_TRUE(doc.titulo.startsWith(QStringLiteral("Resumen_Factura A 0002-"))) << doc.titulo.toStdString();
    const QString texto = PdfText(doc.archivo);
    for (const char* esperado : {"RESUMEN", "108,90", "54,45", "FLETE EXENTO", "45,00", "158,90"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The form in use is shared state: once the summary is printed, none may remain marked as
    // determined.
    EXPECT_FALSE(FormularioEnCurso().Determinado);
}
