/*
 * Shows a web page for a taxpayer number in a maximised modal window and lets the user keep a
 * picture of it. The first show queues Iniciar, which starts the wait timer and the load;
 * DocumentoCompleto or SinRespuesta then decides what the user sees. They share m_docLoaded, which
 * turns true at the first good load and stays so; Guardar does nothing before that.
 */
#include "printing/ui/FrmWebBCRA.h"

#include "core/data/ArchivosServidor.h"
#include "core/messages/AppMessage.h"
#include "core/seam/Seam.h"
#include "printing/ConsultasWeb.h"
#include "printing/ui/PaginaWeb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace trv {

TFrmWebBCRA::TFrmWebBCRA(const QString& Url, const QString& NroCUIT, QWidget* parent)
    : QDialog(parent), m_url(Url), m_cuit(NroCUIT)
{
    setWindowTitle(QStringLiteral("Comprueba CAI / CAE"));
    setMinimumSize(800, 600);
    auto* raiz = new QVBoxLayout(this);
    PnlStatus = new QLabel(this);
    PnlStatus->setAutoFillBackground(true);
    PnlStatus->setStyleSheet(QStringLiteral("background: white;"));
    PnlStatus->setAlignment(Qt::AlignCenter);
    PnlStatus->hide();
    raiz->addWidget(PnlStatus);
    wbWeb = new QWebEngineView(this);
    raiz->addWidget(wbWeb, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    BtnGuardar->setEnabled(false);
    BtnSalir = new QPushButton(QStringLiteral("Salir"), this);
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnSalir);
    raiz->addLayout(botones);
    StBar = new QStatusBar(this);
    StPanel0 = new QLabel(StBar);
    StBar->addWidget(StPanel0, 1);
    raiz->addWidget(StBar);
    m_pagina = std::make_unique<TPaginaWebEngine>(wbWeb);
    m_espera = new QTimer(this);
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, &TFrmWebBCRA::SinRespuesta);
    connect(wbWeb, &QWebEngineView::loadFinished, this, &TFrmWebBCRA::DocumentoCompleto);
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Guardar(); }); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(1); });
}

// Defined here, where TPaginaWebEngine is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
TFrmWebBCRA::~TFrmWebBCRA() = default;

void TFrmWebBCRA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt calls showEvent at each new show, hence the flag; the zero timer starts the load only
    // once control is back in the event loop.
    if (!m_iniciado) {
        m_iniciado = true;
        QTimer::singleShot(0, this, &TFrmWebBCRA::Iniciar);
    }
}

void TFrmWebBCRA::Iniciar()
{
    BtnGuardar->setEnabled(false);
    const QString cargando = QStringLiteral("Cargando....") + m_url;
    PnlStatus->setText(cargando);
    PnlStatus->show();
    StPanel0->setText(cargando);
    m_espera->start(EsperaPaginaBCRAMs());
    wbWeb->setUrl(QUrl(m_url));
}

void TFrmWebBCRA::DocumentoCompleto(bool ok)
{
    if (!ok) {
        // Only a failure before the first good load is reported; a later one leaves the window as
        // it is.
        if (!m_docLoaded) {
            m_espera->stop();
            SinRespuesta();
        }
        return;
    }
    // This can also come after the wait ran out: the late page then hides the error text and
    // enables BtnGuardar.
    if (!m_docLoaded) {
        m_docLoaded = true;
        m_espera->stop();
        BtnGuardar->setEnabled(true);
        PnlStatus->hide();
        StPanel0->clear();
    }
    // Done at each good load, since a new document loses what was filled in the last one.
    if (const std::optional<QString> cuit = CuitParaPagina(m_cuit))
        RunGuarded([&] { LlenarCampoEnFormularios(*m_pagina, QStringLiteral("CUIT"), *cuit); });
}

void TFrmWebBCRA::SinRespuesta()
{
    if (m_docLoaded)
        return;
    const QString texto = QStringLiteral("No se pudo cargar la página ") + m_url;
    PnlStatus->setText(texto);
    StPanel0->setText(texto);
    BtnGuardar->setEnabled(false);
}

QString TFrmWebBCRA::Guardar()
{
    // An empty path means nothing was written. TieneDocumento asks the page itself, so it throws
    // AppError when no answer comes in time.
    if (!m_docLoaded || !m_pagina->TieneDocumento())
        return {};
    const QImage imagen = CapturarVista(wbWeb, kAnchoCapturaPagina, kAltoCapturaPagina);
    const QString archivo =
        EscribirCopiaPrivada(CarpetaPrivadaDocumentos(), QStringLiteral("SituacionBCRA-%1.jpg").arg(m_cuit),
                             JpegDeImagen(imagen, kCalidadCapturaPagina));
    UserSeam().openDocument(archivo);
    return archivo;
}

int PrendeUrlBCRA(const QString& Url, const QString& NroCUIT)
{
    TFrmWebBCRA f(Url, NroCUIT);
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    // Gives 1 from BtnSalir and 0 when the dialog is rejected, as with Esc.
    return f.exec();
}

} // namespace trv
