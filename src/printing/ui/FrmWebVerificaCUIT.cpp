/*
 * Shows the tax agency's certificate page for one company and stores a picture of it with its
 * validity dates. PrendeFrmWebVerificaCUIT puts the number on the clipboard, starts the load and
 * runs the window. DocumentoCompleto fills the page's field after a good load, and
 * GuardarConstancia refuses to work until one has happened.
 */
#include "printing/ui/FrmWebVerificaCUIT.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "entities/EmpresasABM.h"
#include "printing/ConsultasWeb.h"
#include "printing/ui/PaginaWeb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace trv {

TFrmWebVerificaCUIT::TFrmWebVerificaCUIT(const TREmpresa& e, QWidget* parent) : QDialog(parent), E(e)
{
    setWindowTitle(QStringLiteral("Constancia C.U.I.T - Afip"));
    setMinimumSize(800, 600);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Empresa :"), this));
    EdtEmpresa = new QLineEdit(this);
    EdtEmpresa->setReadOnly(true);
    cabecera->addWidget(EdtEmpresa, 1);
    raiz->addLayout(cabecera);
    WebBrowserAFIP = new QWebEngineView(this);
    raiz->addWidget(WebBrowserAFIP, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar Constancia"), this);
    BtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnSalir);
    raiz->addLayout(botones);
    m_pagina = std::make_unique<TPaginaWebEngine>(WebBrowserAFIP);

    // The heading falls back to CuitSinGuiones when CuitParaPagina gives nothing, so a number that
    // is not put in the page's field is still shown here.
    const QString cuit = CuitParaPagina(E.CUIT.str()).value_or(CuitSinGuiones(E.CUIT.str()));
    EdtEmpresa->setText(E.Codigo.str() + QStringLiteral("  ") + E.Nombre.str() + QStringLiteral("  ") + cuit);
    connect(WebBrowserAFIP, &QWebEngineView::loadFinished, this, &TFrmWebVerificaCUIT::DocumentoCompleto);
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { RunGuarded([this] { GuardarConstancia(); }); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(1); });
}

TFrmWebVerificaCUIT::~TFrmWebVerificaCUIT() = default;

void TFrmWebVerificaCUIT::DocumentoCompleto(bool ok)
{
    // A failed load changes nothing: after an earlier good one m_docLoaded stays true.
    if (!ok)
        return;
    m_docLoaded = true;
    const std::optional<QString> digitos = CuitParaPagina(E.CUIT.str());
    if (!digitos)
        return;
    RunGuarded([&] { LlenarCampoEnFormularios(*m_pagina, QStringLiteral("cuit"), *digitos); });
}

bool TFrmWebVerificaCUIT::GuardarConstancia()
{
    if (!m_docLoaded || !m_pagina->TieneDocumento())
        return false;
    // Scrolls down by one screen height before the user is asked; the closing true gives the
    // script a plain value to return.
    m_pagina->Ejecutar(QStringLiteral("window.scrollTo(0, window.screen.height); true"), QStringLiteral("WB_ScrollTo"));
    // A refusal here, or any result but 1 from either date dialog, leaves before the picture is
    // taken, so nothing is stored.
    if (!MsgConfirma(QStringLiteral("Desea guardar Contancia de CUIT?")))
        return false;
    TDateTime desde = DateOf(ToTDateTime(GetServerDateTime()));
    TDateTime hasta = SumaMeses(6, Date());
    if (PrendeFrmDlgFecha(QStringLiteral("Vigencia a partir de"), desde) != 1)
        return false;
    if (PrendeFrmDlgFecha(QStringLiteral("Vigencia hasta "), hasta) != 1)
        return false;
    // Taken after the dialogs, so it shows the page as it stands once both dates are settled.
    const QImage imagen = CapturarVista(WebBrowserAFIP, kAnchoCapturaPagina, kAltoCapturaPagina);
    // The picture goes from memory to its row: no file is left behind.
    AgregarConstanciaCuit(qint32(E.IdEmpresa), desde, hasta, JpegDeImagen(imagen, kCalidadCapturaPagina));
    return true;
}

int PrendeFrmWebVerificaCUIT(const TREmpresa& e)
{
    TFrmWebVerificaCUIT f(e);
    // Same digits and same fallback as the heading, so the user can paste the number by hand.
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(CuitParaPagina(e.CUIT.str()).value_or(CuitSinGuiones(e.CUIT.str())));
    // The constructor has already connected loadFinished, so the end of this load is not missed;
    // it goes on while exec runs.
    f.WebBrowserAFIP->setUrl(QUrl(DireccionConstanciaCuit()));
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    return f.exec();
}

} // namespace trv
