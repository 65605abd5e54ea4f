// A document written as a PDF to be shown, on a workstation where no viewer
// opens it: the user is told where the file is instead of nothing.
#include "printing/DestinoPaginas.h"
#include "printing/DocumentoSinVisor.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// A workstation without a desktop viewer: every call goes to the scripted
// seam, which records it, and nothing opens a document.
class SeamSinVisor final : public Seam {
public:
    // registro is declared before m_anterior and so is already built when this object becomes the
    // user seam. The destructor puts the earlier seam back before registro is destroyed.
    SeamSinVisor() : m_anterior(SetUserSeam(this)) {}
    ~SeamSinVisor() override { SetUserSeam(m_anterior); }
    ScriptedSeam registro;
    bool sinVisor = false;

    int message(const MessageRequest& r) override { return registro.message(r); }
    std::optional<QString> askText(const TextRequest& r) override { return registro.askText(r); }
    std::optional<QString> openFileName(const FileDialogRequest& r) override { return registro.openFileName(r); }
    std::optional<QString> saveFileName(const FileDialogRequest& r) override { return registro.saveFileName(r); }
    std::optional<QString> chooseFolder(const FileDialogRequest& r) override { return registro.chooseFolder(r); }
    // registro is asked first so that the attempt is recorded even without a viewer; with the
    // operands swapped, the short circuit would skip it.
    bool openDocument(const QString& p) override { return registro.openDocument(p) && !sinVisor; }
    ProgramResult startProgram(const QString& p, const QStringList& a, bool w) override
    {
        return registro.startProgram(p, a, w);
    }
    PipedResult runProgramPiped(const QString& p, const QStringList& a, const QByteArray& i, int t) override
    {
        return registro.runProgramPiped(p, a, i, t);
    }
    void processNotice(const QString& c, const QString& t) override { registro.processNotice(c, t); }

private:
    // Not owned; it is kept only to be installed again.
    Seam* m_anterior;
};

} // namespace

TEST(DestinoSinVisor, ThePreviewAndThePrintNameTheirFileWhenNothingOpensThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDocumentoPaginas doc;
    doc.titulo = QStringLiteral("AFIPForm799s Periodo 12-2026");
    doc.pagina = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    doc.paginas = 1;
    // Positions are multiplied by k, the scale of the device drawn on. The page number is ignored,
    // as the document has a single page.
    doc.dibujar = [](QPainter& p, double k, int) { p.drawText(QPointF(50 * k, 50 * k), QStringLiteral("799/S")); };

    struct Caso {
        const char* nombre;
        bool sinVisor;
        bool vistaPrevia;
    };
    // One case prints instead of previewing, so the notice is shown not to depend on the preview.
    const Caso casos[] = {
        {"preview, viewer", false, true}, {"preview, no viewer", true, true}, {"print to PDF, no viewer", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new seam for each case, so the message counts below start from nothing.
        SeamSinVisor sinVisor;
        sinVisor.sinVisor = c.sinVisor;
        ScriptedSeam& seam = sinVisor.registro;
        TDestinoPaginasArchivo destino(QDir(dir.path()).filePath(QString::fromLatin1(c.nombre)), true);
        // VistaPrevia gives no result to check, whereas Imprimir must report success even when
        // nothing opens the file, since the PDF was written.
        if (c.vistaPrevia)
            destino.VistaPrevia(doc);
        else
            EXPECT_TRUE(destino.Imprimir(doc));
        ASSERT_EQ(destino.Documentos().size(), 1);
        const QString archivo = destino.Documentos()[0].archivo;
        EXPECT_TRUE(QFileInfo::exists(archivo));
        // With a viewer the user must hear nothing, and the checks that follow would read a
        // message that does not exist.
        if (!c.sinVisor) {
            EXPECT_TRUE(seam.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_EQ(seam.lastMessage(), TextoDocumentoSinVisor(archivo));
        // The path is looked for with the separators of the platform, the form in which the user
        // can paste it into a file manager.
        EXPECT_TRUE(seam.lastMessage().contains(QDir::toNativeSeparators(archivo)));
        EXPECT_EQ(seam.events().last().caption, doc.titulo);
    }
}
