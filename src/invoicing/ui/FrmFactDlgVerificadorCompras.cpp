/*
 * Shows a purchase voucher for checking and lets the user correct its totals, taxes, import costs,
 * CAE and cost centre before accepting it. The working state lives in `Ver`: handlers change it,
 * and Mostrar then copies the result back to the boxes and grids. The three lists kept by Mostrar
 * tie each grid row to its record, which the delete buttons rely on.
 * PrendeFrmFactDlgVerficadorCompras sets the order: construct, PreparaFrm, run the window, then
 * Terminar, whatever the outcome.
 */
#include "invoicing/ui/FrmFactDlgVerificadorCompras.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/DbError.h"
#include "core/seam/Proveedores.h"
#include "core/seam/Seam.h"
#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "core/ui/InputDlgs.h"
#include "entities/Proveedores.h"
#include "invoicing/ui/DlgPercepciones.h"
#include "invoicing/ui/DlgTasaIVA.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

QPushButton* BotonVerificador(const char* nombre, const QString& texto, QWidget* parent)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    // Buttons in a QDialog take Enter by default. With this off, Enter on a focused button goes on
    // to keyPressEvent, which moves the focus instead of clicking.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* EditVerificador(const char* nombre, QWidget* parent, bool soloLectura)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(soloLectura);
    return e;
}

// Cells cannot be edited and a single whole row is selected, so currentRow is enough to find the
// record to delete.
QTableWidget* GrillaVerificador(const char* nombre, const QStringList& titulos, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(titulos.size()), parent);
    g->setObjectName(QLatin1String(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    return g;
}

// An amount typed in a box: the regional marks taken away; nothing for a
// text that is no amount or a negative one.
std::optional<double> ImporteEscritoVerificador(const QString& texto)
{
    QString t = texto.trimmed();
    // The thousands mark must go before the decimal mark is turned into a point. With "." and ","
    // as marks, "1.234,50" becomes "1234,50" and then "1234.50"; in the other order the new point
    // would be removed too, giving 123450.
    t.remove(ThousandSeparator());
    t.replace(DecimalSeparator(), QLatin1Char('.'));
    bool ok = false;
    // An empty box counts as 0, though `ok` stays false for it; the test below therefore excludes
    // the empty text before refusing.
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    if ((!ok && !t.isEmpty()) || v < 0)
        return std::nullopt;
    return v;
}

// The row must already exist, so Mostrar calls setRowCount first. The grid owns the items, and
// setItem deletes the one it replaces.
void FilaGrillaVerificador(QTableWidget* g, int fila, const QStringList& textos)
{
    for (int c = 0; c < int(textos.size()); ++c)
        g->setItem(fila, c, new QTableWidgetItem(textos[c]));
}

} // namespace

TFrmFactDlgVerificadorCompras::TFrmFactDlgVerificadorCompras(TEditorFacturador& ed, TComprobanteTmp& f,
                                                             bool UsaCentroDeCostos, QWidget* parent)
    : QDialog(parent), m_usaCentroDeCostos(UsaCentroDeCostos)
{
    setObjectName(QStringLiteral("FrmFactDlgVerificadorCompras"));
    setWindowTitle(kTituloVerificadorCompras);
    auto* v = new QVBoxLayout(this);

    auto* datos = new QFormLayout;
    EdtTipo = EditVerificador("EdtTipo", this, true);
    EdtNumero = EditVerificador("EdtNumero", this, true);
    EdtFecha = EditVerificador("EdtFecha", this, true);
    EdtEmpresa = EditVerificador("EdtEmpresa", this, true);
    EdtCUIT = EditVerificador("EdtCUIT", this, true);
    datos->addRow(QStringLiteral("Tipo :"), EdtTipo);
    datos->addRow(QStringLiteral("Número :"), EdtNumero);
    datos->addRow(QStringLiteral("Fecha :"), EdtFecha);
    datos->addRow(QStringLiteral("Empresa :"), EdtEmpresa);
    datos->addRow(QStringLiteral("CUIT :"), EdtCUIT);
    EdtCAIE = EditVerificador("EdtCAIE", this, false);
    EdtCAIE->setMaxLength(20);
    EdtCAIEVto = EditVerificador("EdtCAIEVto", this, true);
    BtnConstatarCAE = BotonVerificador("BtnConstatarCAE", QStringLiteral("ConstatarCAE"), this);
    auto* cae = new QHBoxLayout;
    cae->addWidget(EdtCAIE, 1);
    cae->addWidget(new QLabel(QStringLiteral("C.A.I/E Vto. :"), this));
    cae->addWidget(EdtCAIEVto);
    cae->addWidget(BtnConstatarCAE);
    datos->addRow(QStringLiteral("Nro C.A.I/E :"), cae);
    EdtTotal = EditVerificador("EdtTotal", this, true);
    BtnScanear = BotonVerificador("BtnScanear", QStringLiteral("&Scanear"), this);
    auto* total = new QHBoxLayout;
    total->addWidget(EdtTotal, 1);
    total->addWidget(BtnScanear);
    datos->addRow(QStringLiteral("TOTAL :"), total);
    v->addLayout(datos);

    PgTotales = new QTabWidget(this);
    PgTotales->setObjectName(QStringLiteral("PgTotales"));
    TabImportacion = new QWidget(PgTotales);
    auto* imp = new QFormLayout(TabImportacion);
    EdtFOB = EditVerificador("EdtFOB", TabImportacion, false);
    EdtFlete = EditVerificador("EdtFlete", TabImportacion, false);
    EdtSeguro = EditVerificador("EdtSeguro", TabImportacion, false);
    EdtDerechos = EditVerificador("EdtDerechos", TabImportacion, false);
    EdtTasaEstadistica = EditVerificador("EdtTasaEstadistica", TabImportacion, false);
    imp->addRow(QStringLiteral("FOB Total"), EdtFOB);
    imp->addRow(QStringLiteral("Flete"), EdtFlete);
    imp->addRow(QStringLiteral("Seguro"), EdtSeguro);
    imp->addRow(QStringLiteral("(010) Derechos de Importación"), EdtDerechos);
    imp->addRow(QStringLiteral("(011) Tasa de Estadística"), EdtTasaEstadistica);
    TabTotales = new QWidget(PgTotales);
    auto* tot = new QVBoxLayout(TabTotales);
    auto* netos = new QFormLayout;
    EdtNetoGravado = EditVerificador("EdtNetoGravado", TabTotales, false);
    EdtNetoNoGravado = EditVerificador("EdtNetoNoGravado", TabTotales, true);
    EdtSubTotal = EditVerificador("EdtSubTotal", TabTotales, false);
    EdtIVA = EditVerificador("EdtIVA", TabTotales, true);
    netos->addRow(QStringLiteral("Neto Gravado"), EdtNetoGravado);
    netos->addRow(QStringLiteral("Neto NoGravado"), EdtNetoNoGravado);
    netos->addRow(QStringLiteral("SubTotal"), EdtSubTotal);
    netos->addRow(QStringLiteral("IVA :"), EdtIVA);
    ChkCalcular = new QCheckBox(QStringLiteral("Calcular Automáticamente"), TabTotales);
    ChkCalcular->setObjectName(QStringLiteral("ChkCalcular"));
    // Ticked before the toggled signal is connected, because that handler goes through `Ver`,
    // which is created further down.
    ChkCalcular->setChecked(true);
    netos->addRow(ChkCalcular);
    tot->addLayout(netos);
    PgTributos = new QTabWidget(TabTotales);
    PgTributos->setObjectName(QStringLiteral("PgTributos"));
    // Builds one tax page: a grid with its new and delete buttons. The grid and the buttons come
    // in as references to pointers, so the call fills the window's own fields.
    const auto pagina = [this](QTableWidget*& g, const char* nombreGrilla, const QStringList& titulos,
                               QPushButton*& nuevo, const char* nombreNuevo, QPushButton*& eliminar,
                               const char* nombreEliminar, const QString& titulo) {
        auto* w = new QWidget(PgTributos);
        auto* l = new QVBoxLayout(w);
        g = GrillaVerificador(nombreGrilla, titulos, w);
        l->addWidget(g, 1);
        auto* b = new QHBoxLayout;
        nuevo = BotonVerificador(nombreNuevo, QStringLiteral("&Nuevo"), w);
        eliminar = BotonVerificador(nombreEliminar, QStringLiteral("&Eliminar"), w);
        b->addWidget(nuevo);
        b->addWidget(eliminar);
        b->addStretch(1);
        l->addLayout(b);
        PgTributos->addTab(w, titulo);
        return w;
    };
    // Only this page is kept in a field, since PreparaFrm hides it in import mode. The headings
    // here and in the two pages below must keep the order in which Mostrar fills the cells.
    TabTasasIVA = pagina(
        GrdTasas, "GrdTasas",
        {QStringLiteral("Tasa"), QStringLiteral("NoGrabado"), QStringLiteral("Gravado"), QStringLiteral("Importe")},
        BtnNuevaTasa, "BtnNuevaTasa", BtnEliminarTasa, "BtnEliminarTasa", QStringLiteral("Tasas IVA"));
    pagina(GrdPercepciones, "GrdPercepciones",
           {QStringLiteral("Concepto"), QStringLiteral("BaseImp"), QStringLiteral("Porc"), QStringLiteral("Importe")},
           BtnNuevaPercepcion, "BtnNuevaPercepcion", BtnEliminarPercepcion, "BtnEliminarPercepcion",
           QStringLiteral("Percepciones"));
    pagina(GrdConceptos, "GrdConceptos",
           {QStringLiteral("Concepto"), QStringLiteral("Porc"), QStringLiteral("Importe")}, BtnNuevoConcepto,
           "BtnNuevoConcepto", BtnEliminarConcepto, "BtnEliminarConcepto", QStringLiteral("Conceptos No Gravados"));
    tot->addWidget(PgTributos, 1);
    PgTotales->addTab(TabImportacion, QStringLiteral("Importación"));
    PgTotales->addTab(TabTotales, QStringLiteral("Totales"));
    v->addWidget(PgTotales, 1);

    PnlCentroDeCostos = new QWidget(this);
    PnlCentroDeCostos->setObjectName(QStringLiteral("PnlCentroDeCostos"));
    auto* cc = new QHBoxLayout(PnlCentroDeCostos);
    EdtCentroDeCostos = EditVerificador("EdtCentroDeCostos", PnlCentroDeCostos, true);
    BtnCentroDeCostos = BotonVerificador("BtnCentroDeCostos", QStringLiteral("..."), PnlCentroDeCostos);
    BtnQuitarCentroDeCostos = BotonVerificador("BtnQuitarCentroDeCostos", QStringLiteral("X"), PnlCentroDeCostos);
    cc->addWidget(new QLabel(QStringLiteral("Centro de Costos :"), PnlCentroDeCostos));
    cc->addWidget(EdtCentroDeCostos, 1);
    cc->addWidget(BtnCentroDeCostos);
    cc->addWidget(BtnQuitarCentroDeCostos);
    v->addWidget(PnlCentroDeCostos);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnAceptar = BotonVerificador("BtnAceptar", QStringLiteral("&Aceptar [F2]"), this);
    BtnCancelar = BotonVerificador("BtnCancelar", QStringLiteral("&Cancelar"), this);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    v->addLayout(botones);

    // The window's dialogs.
    Preguntas.Pantalla = TPreguntasImpresion();
    // Assigns just the TPreguntasPantalla part; whatever TPreguntasImpresion adds keeps the values
    // of the fresh object above.
    static_cast<TPreguntasPantalla&>(Preguntas.Pantalla) = PreguntasPantallaPorSeam();
    // Works on a copy and gives nothing on cancel or for a negative amount. Zero is a valid
    // answer, so callers must test the optional and not the number.
    Preguntas.PedirImporte = [](const QString& titulo, double valor, quint8 decimales) -> std::optional<double> {
        double v = valor;
        if (PrendeFrmFloatDlg(titulo, false, decimales, v) != mrOk || v < 0)
            return std::nullopt;
        return v;
    };
    Preguntas.ElegirTasaIVA = [](const QString& titulo, quint8 tasa) -> std::optional<quint8> {
        quint8 t = tasa;
        if (!PrendeDlgTasaIVA(titulo, t))
            return std::nullopt;
        return t;
    };
    // Unlike the two questions above, this one and the next edit the caller's record in place and
    // answer only whether it was accepted.
    Preguntas.Percepcion = [](TROtrosTributos& OT) { return PrendeDlgPercepciones(QString(), OT) == mrOk; };
    Preguntas.ConceptoNoGravado = [](TROtrosTributos& OT) {
        return PrendeDlgConceptosNoGravados(QString(), OT) == mrOk;
    };
    // Created once Preguntas is filled and before the signals are connected, as their handlers go
    // through this pointer.
    Ver = std::make_unique<TVerificadorCompras>(ed, f, Preguntas);

    // Wraps a step for a button: it runs guarded, and the window is refreshed even when the step
    // fails, so the screen shows what `Ver` really holds. `paso` is captured by copy because the
    // slot runs long after this call has returned.
    const auto guardado = [this](std::function<void()> paso) {
        return [this, paso] {
            RunGuarded(paso);
            Mostrar();
        };
    };
    connect(BtnNuevaTasa, &QPushButton::clicked, this, guardado([this] { Ver->NuevaTasaIVA(); }));
    connect(BtnNuevaPercepcion, &QPushButton::clicked, this, guardado([this] {
                // A database error is caught here, before RunGuarded can see it, so the user gets
                // this specific message. Other exceptions still reach RunGuarded.
                try {
                    Ver->NuevaPercepcion();
                } catch (const DbError&) {
                    MsjError(QStringLiteral("Error al grabar Otros Tributos del Comprobante."));
                }
            }));
    connect(BtnNuevoConcepto, &QPushButton::clicked, this, guardado([this] {
                try {
                    Ver->NuevoConceptoNoGravado();
                } catch (const DbError&) {
                    MsjError(QStringLiteral("Error al grabar Otros Tributos del Comprobante."));
                }
            }));
    connect(BtnEliminarTasa, &QPushButton::clicked, this, guardado([this] {
                // currentRow is -1 when no row is current; then nothing is deleted. The index is
                // valid for m_tasas because Mostrar fills the list and the grid together, and the
                // refresh after the step renews both.
                const int i = GrdTasas->currentRow();
                if (i >= 0 && i < int(m_tasas.size()))
                    Ver->EliminarTasaIVA(m_tasas[size_t(i)]);
            }));
    connect(BtnEliminarPercepcion, &QPushButton::clicked, this, guardado([this] {
                const int i = GrdPercepciones->currentRow();
                if (i >= 0 && i < int(m_percepciones.size()))
                    Ver->EliminarPercepcion(m_percepciones[size_t(i)]);
            }));
    connect(BtnEliminarConcepto, &QPushButton::clicked, this, guardado([this] {
                const int i = GrdConceptos->currentRow();
                if (i >= 0 && i < int(m_conceptos.size()))
                    Ver->EliminarConceptoNoGravado(m_conceptos[size_t(i)]);
            }));
    // Only the flag changes here; the totals are not recalculated by the tick itself.
    connect(ChkCalcular, &QCheckBox::toggled, this, [this](bool on) { Ver->CalcularAutomaticamente = on; });
    connect(EdtSubTotal, &QLineEdit::editingFinished, this, [this] { SubTotalEditado(); });
    // The amount goes straight into the header without the CalcularTtl that the subtotal triggers.
    // A text that is no amount is dropped, and Mostrar writes the held value back over it.
    connect(EdtNetoGravado, &QLineEdit::editingFinished, this, [this] {
        if (const auto v = ImporteEscritoVerificador(EdtNetoGravado->text()))
            Ver->Cab.NetoGravadoFinal = *v;
        Mostrar();
    });
    // The five boxes share one handler, which reads them all again whichever was edited.
    for (QLineEdit* e : {EdtFOB, EdtFlete, EdtSeguro, EdtDerechos, EdtTasaEstadistica})
        connect(e, &QLineEdit::editingFinished, this, [this] { ImportacionEditada(); });
    // textEdited is not fired by setText, so the refresh in Mostrar does not come back through
    // here.
    connect(EdtCAIE, &QLineEdit::textEdited, this, [this](const QString& t) { Ver->Cab.CAIE = t.trimmed(); });
    connect(BtnConstatarCAE, &QPushButton::clicked, this, guardado([this] { Ver->ConstatarCAE(PdfCAE); }));
    // This button and the next three are not wrapped in `guardado`: the methods they call do their
    // own guarding.
    connect(BtnScanear, &QPushButton::clicked, this, [this] { Escanear(); });
    connect(BtnCentroDeCostos, &QPushButton::clicked, this, [this] { CentroDeCostos(false); });
    connect(BtnQuitarCentroDeCostos, &QPushButton::clicked, this, [this] { CentroDeCostos(true); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 640);
}

TFrmFactDlgVerificadorCompras::~TFrmFactDlgVerificadorCompras() = default;

// Loads the window from the voucher; it must run before the window is shown. An exception from
// Abrir is not caught here but in PrendeFrmFactDlgVerficadorCompras, which then skips showing the
// window.
void TFrmFactDlgVerificadorCompras::PreparaFrm()
{
    Ver->Abrir();
    const TRCompTmp& c = Ver->Cab;
    // Type, number, date, company and CUIT are written only here. Mostrar does not refresh them,
    // so a change to these header fields while the window is open would not be seen.
    EdtTipo->setText(GetNombreTipoComp(c.Tipo));
    EdtNumero->setText(ArmaPtoVtaYNroComp(c.NroPtoVta, c.Numero));
    EdtFecha->setText(TextoFecha(c.FechaYHora));
    EdtEmpresa->setText(c.CodEmpresa + QStringLiteral(" - ") + c.EmpresaNombre);
    EdtCUIT->setText(c.CUIT + QStringLiteral("  ") + GetNombreCondIVA(c.CodCondIVA));
    EdtCAIE->setText(c.CAIE);
    // Import mode shows the import page and hides the VAT rates page and the automatic calculation
    // box; the normal mode does the reverse. Hidden tabs keep their index, so indexOf still finds
    // them.
    const bool importacion = Ver->ModoImportacion;
    PgTotales->setTabVisible(PgTotales->indexOf(TabImportacion), importacion);
    PgTributos->setTabVisible(PgTributos->indexOf(TabTasasIVA), !importacion);
    ChkCalcular->setVisible(!importacion);
    PgTotales->setCurrentWidget(importacion ? TabImportacion : TabTotales);
    if (!importacion)
        PgTributos->setCurrentWidget(TabTasasIVA);
    // Mostrar leaves these five boxes alone; after this first fill ImportacionEditada rewrites
    // them.
    EdtFOB->setText(TextoImporte(Ver->Importacion.FOB));
    EdtFlete->setText(TextoImporte(Ver->Importacion.Flete));
    EdtSeguro->setText(TextoImporte(Ver->Importacion.Seguro));
    EdtDerechos->setText(TextoImporte(Ver->Importacion.DerechosDeImportacion));
    EdtTasaEstadistica->setText(TextoImporte(Ver->Importacion.TasaEstadistica));
    SetCentrodeCosto();
    Mostrar();
}

// Copies the state of `Ver` to the screen. Setting the texts from code fires neither textEdited
// nor a recalculation, so it can be called after any change.
void TFrmFactDlgVerificadorCompras::Mostrar()
{
    const TRCompTmp& c = Ver->Cab;
    EdtCAIEVto->setText(TextoFecha(c.CAIEVto));
    // The box is rewritten only when it differs from the header, which keeps the cursor where it
    // is. The header holds the trimmed text, so "123 " in the box matches "123" and is left alone.
    if (EdtCAIE->text().trimmed() != c.CAIE)
        EdtCAIE->setText(c.CAIE);
    EdtTotal->setText(TextoImporte(c.TotalFinal));
    EdtNetoGravado->setText(TextoImporte(c.NetoGravadoFinal));
    EdtNetoNoGravado->setText(TextoImporte(c.NetoNoGravadoFinal));
    EdtSubTotal->setText(TextoImporte(c.TotalSinIVAIncluidoFinal));
    EdtIVA->setText(TextoImporte(c.ImporteIVAFinal));
    // The list is stored before the rows are written and in the same order: row `i` is m_tasas[i],
    // which the delete button depends on. setRowCount drops the surplus rows after a deletion. The
    // two grids below follow the same pattern.
    m_tasas = Ver->TasasIVA();
    GrdTasas->setRowCount(int(m_tasas.size()));
    for (int i = 0; i < int(m_tasas.size()); ++i) {
        const auto& r = m_tasas[size_t(i)];
        FilaGrillaVerificador(
            GrdTasas, i,
            {r.Descripcion, TextoImporte(r.ImpNoGrabado), TextoImporte(r.BaseImp), TextoImporte(r.ImporteIVA)});
    }
    m_percepciones = Ver->Percepciones();
    GrdPercepciones->setRowCount(int(m_percepciones.size()));
    for (int i = 0; i < int(m_percepciones.size()); ++i) {
        const auto& r = m_percepciones[size_t(i)];
        FilaGrillaVerificador(GrdPercepciones, i,
                              {r.Concepto, TextoImporte(r.BaseImp), TextoImporte(r.Porc), TextoImporte(r.Importe)});
    }
    m_conceptos = Ver->ConceptosNoGravados();
    GrdConceptos->setRowCount(int(m_conceptos.size()));
    for (int i = 0; i < int(m_conceptos.size()); ++i) {
        const auto& r = m_conceptos[size_t(i)];
        FilaGrillaVerificador(GrdConceptos, i, {r.Concepto, TextoImporte(r.Porc), TextoImporte(r.Importe)});
    }
}

// A valid amount replaces the subtotal; any other text leaves the old one. The totals are
// recalculated in both cases, and Mostrar then puts the held figure back in the box in its usual
// format.
void TFrmFactDlgVerificadorCompras::SubTotalEditado()
{
    if (const auto v = ImporteEscritoVerificador(EdtSubTotal->text()))
        Ver->Cab.TotalSinIVAIncluidoFinal = *v;
    RunGuarded([this] { Ver->CalcularTtl(); });
    Mostrar();
}

void TFrmFactDlgVerificadorCompras::ImportacionEditada()
{
    // Stores the amount if it is valid and always rewrites the box from the field. With 200 held
    // as freight, typing "abc" stores nothing and the box returns to 200.
    const auto leer = [](QLineEdit* e, double& campo) {
        if (const auto v = ImporteEscritoVerificador(e->text()))
            campo = *v;
        e->setText(TextoImporte(campo));
    };
    TImportacionVerificador& i = Ver->Importacion;
    leer(EdtFOB, i.FOB);
    leer(EdtFlete, i.Flete);
    leer(EdtSeguro, i.Seguro);
    leer(EdtDerechos, i.DerechosDeImportacion);
    leer(EdtTasaEstadistica, i.TasaEstadistica);
    // Recalculated once, after the five fields are in, so the totals never come from a half-read
    // set.
    RunGuarded([this] { Ver->CalcularTtl(); });
    Mostrar();
}

// Scanning and attaching are guarded separately: if the scan fails or yields no image, nothing is
// attached. There is no refresh, since Mostrar displays nothing about the images.
void TFrmFactDlgVerificadorCompras::Escanear()
{
    std::optional<QByteArray> jpg;
    if (!RunGuarded([&] { jpg = EscanearComprobante(); }) || !jpg)
        return;
    RunGuarded([&] { Ver->AgregarImagen(*jpg); });
}

// With cost centres off the panel is hidden and its text is not looked up. CentroDeCostos calls
// this again after each change.
void TFrmFactDlgVerificadorCompras::SetCentrodeCosto()
{
    PnlCentroDeCostos->setVisible(m_usaCentroDeCostos);
    if (!m_usaCentroDeCostos)
        return;
    EdtCentroDeCostos->setText(TextoCentroDeCostoVerificador(Ver->Cab.IdSubCCCpto));
}

void TFrmFactDlgVerificadorCompras::CentroDeCostos(bool quitar)
{
    RunGuarded([&] {
        // 0 stands for no cost centre.
        if (quitar) {
            Ver->Cab.IdSubCCCpto = 0;
        } else {
            qint32 sub = qint32(Ver->Cab.IdSubCCCpto);
            // The header keeps only the sub-item, so its concept is worked out from it to open the
            // chooser on the current choice. The new value is stored only on mrOk; the chosen
            // concept is not saved, as it can be derived again the same way.
            qint32 cpto = ConceptoCentroDeCostoVerificador(sub);
            if (ProveedorTesoreria().ElegirCentroDeCostos(cpto, sub) == mrOk)
                Ver->Cab.IdSubCCCpto = sub;
        }
        SetCentrodeCosto();
    });
}

void TFrmFactDlgVerificadorCompras::Aceptar()
{
    // `ok` stays false both when Aceptar refuses and when it throws, so in either case the window
    // stays open for the user to go on correcting.
    bool ok = false;
    RunGuarded([&] { ok = Ver->Aceptar(); });
    if (ok)
        accept();
}

void TFrmFactDlgVerificadorCompras::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        Aceptar();
        return;
    }
    // A line edit signals editingFinished on Enter before the key arrives here, so the typed
    // amount is already stored when the focus moves on. Returning keeps the key from QDialog;
    // other keys, such as Escape, still get its usual handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool PrendeFrmFactDlgVerficadorCompras(TEditorFacturador& ed, TComprobanteTmp& f, bool UsaCentroDeCostos)
{
    TFrmFactDlgVerificadorCompras frm(ed, f, UsaCentroDeCostos);
    bool ok = false;
    RunGuarded([&] {
        frm.PreparaFrm();
        ok = frm.exec() == mrOk;
    });
    // Guarded on its own so that it runs after acceptance, cancel, or a failure while loading or
    // showing the window. It must come before the return, while `frm` and its `Ver` still exist.
    RunGuarded([&] { frm.Ver->Terminar(); });
    return ok;
}

} // namespace trv
