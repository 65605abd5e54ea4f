// The master window's other tabs ("Datos Adicionales", "Logística",
// "Comisiones", "Zonas", "Documentos"), its pickers of the general and
// billing tabs and the side buttons.
#include "entities/ui/FrmEmpresasABM.h"

#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/text/Fechas.h"
#include "core/text/Textos.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/InputDlgs.h"
#include "entities/Empresas.h"
#include "entities/LugaresEntrega.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresaMensaje.h"
#include "entities/ui/FrmEmpresaPorcentajes.h"
#include "entities/ui/FrmEmpresaRpt.h"
#include "entities/ui/FrmEmpresasCategoriasABM.h"
#include "entities/ui/FrmEmpresasLugaresEntregaABM.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "entities/ui/FrmZonasABM.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// Qt does not support exceptions that leave a slot, and methods here can throw, as DocDescargar
// does. The button slots therefore go through RunGuarded rather than calling the method directly.
void G(const std::function<void()>& f) { RunGuarded(f); }

// An empty date becomes blank text instead of some base date. LeerFecha is the way back, turning
// blank text into 0.
QString TextoFecha(double f) { return FechaVacia(f) ? QString() : ToQDate(f).toString(QStringLiteral("dd/MM/yyyy")); }

// Runs on each keystroke of a date edit, so it meets half-typed text all the time. "12/05" is not
// a date yet and gives 0; once the text reads "12/05/1980" the field takes that day.
double LeerFecha(const QString& s)
{
    const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? ToTDateTime(d) : 0;
}

// Zero is shown as a blank edit, so an amount that was not filled in does not look like a typed
// one. Other values get two decimals and a dot: 1234.5 becomes "1234.50".
QString TextoNumero(double v) { return v == 0 ? QString() : QString::number(v, 'f', 2); }

// Text that does not parse as a number gives 0, which TextoNumero shows as blank.
double LeerNumero(const QString& s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// The grids are for viewing and choosing: cells cannot be edited, and a whole single row is
// selected. The methods therefore read currentRow() and use it as the index into the list behind
// the grid.
QTableWidget* Grilla(QWidget* parent, const QStringList& columnas)
{
    auto* g = new QTableWidget(0, int(columnas.size()), parent);
    g->setHorizontalHeaderLabels(columnas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The row must exist already, which is why the callers set the row count first. The grid owns the
// new items and deletes those they replace, so refilling a row leaks nothing.
void LlenarFila(QTableWidget* g, int r, const QStringList& celdas)
{
    for (int c = 0; c < celdas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celdas.at(c)));
}

// Makes a number box for a column of the main record. The handler passes on just ABM and the box,
// so the column name has to travel with the box, as this property.
QDoubleSpinBox* Valor(QWidget* parent, const char* columna)
{
    auto* e = new QDoubleSpinBox(parent);
    e->setDecimals(2);
    // A QDoubleSpinBox starts with the range 0 to 99.99, and setValue clamps to the range. Without
    // this line a salary of 1500 would be shown as 99.99.
    e->setRange(-999999999.99, 999999999.99);
    e->setProperty(kPropiedadColumnaAbm, QLatin1String(columna));
    return e;
}

} // namespace

QLineEdit* TFrmEmpresasABM::EdtAux(const QString& columna) const
{
    // Finds the edit by its object name, which texto, fecha, numero and the seniority edit set to
    // the column name. The result is null for an unknown name, and also for combos, as they are
    // not line edits and get no such name.
    return TabAdicionales->findChild<QLineEdit*>(columna);
}

void TFrmEmpresasABM::ConstruirOtrasPestanias()
{
    // ---- "Datos Adicionales" ----
    {
        auto* v = new QVBoxLayout(TabAdicionales);
        SubAdicionales = new QTabWidget(TabAdicionales);
        v->addWidget(SubAdicionales);
        auto* personales = new QWidget(SubAdicionales);
        auto* laborales = new QWidget(SubAdicionales);
        auto* contab = new QWidget(SubAdicionales);
        SubAdicionales->addTab(personales, QStringLiteral("Datos Personales"));
        SubAdicionales->addTab(laborales, QStringLiteral("Datos Laborales"));
        SubAdicionales->addTab(contab, QStringLiteral("Contabilidad"));

        using A = TREmpresaAux;
        // The builders take a pointer to a member of TREmpresaAux and copy it into both link
        // functions, so one call defines the control, where its value comes from and where it
        // goes. Text fields pass through unchanged.
        auto texto = [this](QWidget* parent, QFormLayout* f, const QString& titulo, QString A::*m, int largo,
                            const char* columna, bool soloNumeros = false) {
            auto* e = new QLineEdit(parent);
            // EdtAux looks the edit up by this name, so it has to stay equal to the column name
            // used there.
            e->setObjectName(QLatin1String(columna));
            e->setMaxLength(largo);
            if (soloNumeros)
                new FiltroTeclas(e, &AceptaCaracterNumeroDoc);
            f->addRow(titulo, e);
            m_enlacesAux.append({e, [m](const A& a) { return a.*m; }, [m](A& a, const QString& s) { a.*m = s; }});
            return e;
        };
        // As texto, but the field is a number holding a date, so the link goes through TextoFecha
        // and LeerFecha. The key filter lets in digits and slashes; whether they form a date is
        // settled by LeerFecha.
        auto fecha = [this](QWidget* parent, QFormLayout* f, const QString& titulo, double A::*m, const char* columna) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(QLatin1String(columna));
            e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
            new FiltroTeclas(e, [](QChar c) { return c.isDigit() || c == QLatin1Char('/'); });
            f->addRow(titulo, e);
            m_enlacesAux.append({e, [m](const A& a) { return TextoFecha(a.*m); },
                                 [m](A& a, const QString& s) { a.*m = LeerFecha(s); }});
            return e;
        };
        // Both decimal signs may be typed; LeerNumero brings them to one form before parsing.
        auto numero = [this](QWidget* parent, QFormLayout* f, const QString& titulo, double A::*m,
                             const char* columna) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(QLatin1String(columna));
            new FiltroTeclas(e, [](QChar c) { return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','); });
            f->addRow(titulo, e);
            m_enlacesAux.append({e, [m](const A& a) { return TextoNumero(a.*m); },
                                 [m](A& a, const QString& s) { a.*m = LeerNumero(s); }});
            return e;
        };
        // Text and data of each item are the same string, since that string is what the field
        // stores.
        auto lista = [this](QWidget* parent, QFormLayout* f, const QString& titulo, QString A::*m,
                            const QStringList& opciones) {
            auto* c = new QComboBox(parent);
            // The blank first item stands for no choice. MostrarAux depends on it being at index
            // 0, as it falls back there when the stored value is not among the options.
            c->addItem(QString(), QString());
            for (const QString& o : opciones)
                c->addItem(o, o);
            f->addRow(titulo, c);
            m_enlacesAux.append({c, [m](const A& a) { return a.*m; }, [m](A& a, const QString& s) { a.*m = s; }});
            return c;
        };

        auto* fp = new QFormLayout(personales);
        fecha(personales, fp, QStringLiteral("Nacimiento"), &A::FNacimiento, "FNacimiento");
        CmbSexo = lista(personales, fp, QStringLiteral("Sexo"), &A::Sexo, OpcionesSexo());
        CmbNacionalidad = new QComboBox(personales);
        CmbNacionalidad->setToolTip(QStringLiteral("Seleccione Pais"));
        // Links exchange text, so an id is kept in the item data as a string. "0" is the item for
        // no country, and 0 is what toUInt gives for text that is not a number.
        CmbNacionalidad->addItem(QString(), QStringLiteral("0"));
        fp->addRow(QStringLiteral("Nacionalidad"), CmbNacionalidad);
        m_enlacesAux.append({CmbNacionalidad, [](const A& a) { return QString::number(a.IdNacionalidad); },
                             [](A& a, const QString& s) { a.IdNacionalidad = quint16(s.toUInt()); }});
        CmbEstadoCivil = lista(personales, fp, QStringLiteral("Estado Civil"), &A::EstadoCivil, OpcionesEstadoCivil());
        // Puts a titled box into the given layout and returns it with its form layout, so the
        // caller can use the box as parent and the layout for the rows.
        auto grupo = [](QWidget* parent, QLayout* donde, const QString& titulo) {
            auto* g = new QGroupBox(titulo, parent);
            donde->addWidget(g);
            return std::pair{g, new QFormLayout(g)};
        };
        // A form row can hold a layout: this one stacks the group boxes across the full width,
        // below the single fields.
        auto* vp = new QVBoxLayout;
        fp->addRow(vp);
        auto [gPat, fPat] = grupo(personales, vp, QStringLiteral("Datos Paternos"));
        fecha(gPat, fPat, QStringLiteral("Nacimiento"), &A::FNacimientoPaterno, "FNacimientoPaterno");
        texto(gPat, fPat, QStringLiteral("Nombre"), &A::NombrePaterno, 60, "NombrePaterno");
        texto(gPat, fPat, QStringLiteral("Nro.Doc."), &A::NroDocPaterno, 20, "NroDocPaterno", true);
        auto [gMat, fMat] = grupo(personales, vp, QStringLiteral("Datos Maternos"));
        fecha(gMat, fMat, QStringLiteral("Nacimiento"), &A::FNacimientoMaterno, "FNacimientoMaterno");
        texto(gMat, fMat, QStringLiteral("Nombre"), &A::NombreMaterno, 60, "NombreMaterno");
        texto(gMat, fMat, QStringLiteral("Nro.Doc."), &A::NroDocMaterno, 20, "NroDocMaterno", true);
        auto [gMed, fMed] = grupo(personales, vp, QStringLiteral("Datos Medicos"));
        texto(gMed, fMed, QStringLiteral("Cobertura Médica "), &A::CoberturaMedica, 40, "CoberturaMedica");
        texto(gMed, fMed, QStringLiteral("Nro.Afiliado"), &A::NroAfiliadoCobMedica, 40, "NroAfiliadoCobMedica", true);
        fecha(gMed, fMed, QStringLiteral("Vencimiento Apto Físico :"), &A::FechaVtoAptoFisico, "FechaVtoAptoFisico");

        auto* vl = new QVBoxLayout(laborales);
        auto [gSit, fSit] = grupo(laborales, vl, QStringLiteral("Situación Laboral"));
        CmbSituacion = lista(gSit, fSit, QStringLiteral("Situación"), &A::LaboralSituacion, OpcionesSituacionLaboral());
        auto [gTra, fTra] = grupo(laborales, vl, QStringLiteral("Trabaja en"));
        // Kept as a member because MostrarGruposLaborales shows and hides the group; the personal
        // groups stay visible and need no such pointer.
        GrpTrabajaEn = gTra;
        texto(gTra, fTra, QStringLiteral("Compania"), &A::LaboralCompania, 60, "LaboralCompania");
        texto(gTra, fTra, QStringLiteral("CUIT"), &A::LaboralCompaniaCUIT, 20, "LaboralCompaniaCUIT", true);
        texto(gTra, fTra, QStringLiteral("Dirección"), &A::LaboralDireccion, 60, "LaboralDireccion");
        texto(gTra, fTra, QStringLiteral("Prov/Loc"), &A::LaboralProvincia, 20, "LaboralProvincia");
        // The empty label sets the locality under the province, as the second half of the
        // "Prov/Loc" row.
        texto(gTra, fTra, QString(), &A::LaboralLocalidad, 60, "LaboralLocalidad");
        // Linked by hand because the field is a whole number, which none of the builders handles.
        // Zero is shown blank, and digits are the only keys let through.
        auto* antig = new QLineEdit(gTra);
        antig->setObjectName(QStringLiteral("LaboralAntiguedad"));
        new FiltroTeclas(antig, [](QChar c) { return c.isDigit(); });
        fTra->addRow(QStringLiteral("Antigüedad"), antig);
        m_enlacesAux.append(
            {antig, [](const A& a) { return a.LaboralAntiguedad ? QString::number(a.LaboralAntiguedad) : QString(); },
             [](A& a, const QString& s) { a.LaboralAntiguedad = quint16(s.toUInt()); }});
        numero(gTra, fTra, QStringLiteral("Percibe Neto"), &A::LaboralRemuNeta, "LaboralRemuNeta");
        numero(gTra, fTra, QStringLiteral("Remun.Total"), &A::LaboralRemuTotal, "LaboralRemuTotal");
        numero(gTra, fTra, QStringLiteral("Otros Ingresos"), &A::LaboralOtrosIngresos, "LaboralOtrosIngresos");
        // A check box does not fit the text links, so it stays out of m_enlacesAux: MostrarAux
        // sets it and its own handler stores it.
        ChkOtrosIngPermanente = new QCheckBox(QStringLiteral("Otros Ingresos permanentes"), gTra);
        fTra->addRow(ChkOtrosIngPermanente);
        texto(gTra, fTra, QStringLiteral("Categoria"), &A::LaboralCategoria, 20, "LaboralCategoria");
        CmbModoContrat = lista(gTra, fTra, QStringLiteral("Modo de contratación"), &A::LaboralModoContrat,
                               OpcionesModoContratacion());
        texto(gTra, fTra, QStringLiteral("CUIL"), &A::LaboralCUIL, 20, "LaboralCUIL", true);
        texto(gTra, fTra, QStringLiteral("Nro.Legajo"), &A::LaboralNroLegajo, 20, "LaboralNroLegajo");
        fecha(gTra, fTra, QStringLiteral("Fecha Ingreso "), &A::LaboralFIngreso, "LaboralFIngreso");
        auto [gAut, fAut] = grupo(laborales, vl, QStringLiteral("Datos de la Actividad Autonoma"));
        GrpAutonomo = gAut;
        texto(gAut, fAut, QStringLiteral("Ramo o Profesión"), &A::LaboralAutoRamoProf, 20, "LaboralAutoRamoProf");
        // The item data are the codes that get stored, as text. A stored 7 becomes "7" and selects
        // "Monotributo"; a code that is not listed, such as 1, selects the blank first item.
        CmbAutoCondIVA = new QComboBox(gAut);
        CmbAutoCondIVA->addItem(QString(), QStringLiteral("0"));
        CmbAutoCondIVA->addItem(QStringLiteral("Responsable Inscripto"), QStringLiteral("2"));
        CmbAutoCondIVA->addItem(QStringLiteral("Monotributo"), QStringLiteral("7"));
        fAut->addRow(QStringLiteral("Condición IVA"), CmbAutoCondIVA);
        m_enlacesAux.append({CmbAutoCondIVA, [](const A& a) { return QString::number(a.LaboralAutoCodCondIVA); },
                             [](A& a, const QString& s) { a.LaboralAutoCodCondIVA = quint8(s.toUInt()); }});
        fecha(gAut, fAut, QStringLiteral("Establecido desde "), &A::LaboralAutoInicAct, "LaboralAutoInicAct");
        CmbTipoActividad = lista(gAut, fAut, QStringLiteral("Tipo de Actividad"), &A::LaboralAutoTipoActividad,
                                 OpcionesTipoActividad());
        numero(gAut, fAut, QStringLiteral("Ingreso Mensual"), &A::LaboralAutoIngresoMensual,
               "LaboralAutoIngresoMensual");
        // The work address belongs to both groups: shown with either.
        auto [gDom, fDom] = grupo(laborales, vl, QString());
        // Its title is empty because the group continues whichever of the two groups is shown
        // above it.
        GrpDomTrabajo = gDom;
        texto(gDom, fDom, QStringLiteral("Dom.Trabajo"), &A::LaboralDomicilioLaboral, 60, "LaboralDomicilioLaboral");
        texto(gDom, fDom, QStringLiteral("Prov/Loc"), &A::LaboralProvinciaLaboral, 20, "LaboralProvinciaLaboral");
        texto(gDom, fDom, QString(), &A::LaboralLocalidadLaboral, 60, "LaboralLocalidadLaboral");
        texto(gDom, fDom, QStringLiteral("Cod.Postal"), &A::LaboralCodPostalLaboral, 20, "LaboralCodPostalLaboral");
        texto(gDom, fDom, QStringLiteral("Tel.Trabajo"), &A::LaboralTelefonoLaboral, 60, "LaboralTelefonoLaboral");

        auto* fc = new QFormLayout(contab);
        texto(contab, fc, QStringLiteral("Cuenta Contable :"), &A::CuentaContable, 60, "CuentaContable");
    }

    // ---- "Logística" ----
    {
        auto* v = new QVBoxLayout(TabLogistica);
        // The order of these headings must match the order of the cells that RefrescarLugares
        // passes to LlenarFila.
        GrdLugares = Grilla(TabLogistica, {QStringLiteral("Codigo"), QStringLiteral("Dirección"),
                                           QStringLiteral("Horario"), QStringLiteral("Cod.Transp")});
        v->addWidget(GrdLugares);
        auto* b = new QHBoxLayout;
        v->addLayout(b);
        BtnLugarEditar = new QPushButton(QStringLiteral("Editar"), TabLogistica);
        BtnIrATransporte = new QPushButton(QStringLiteral("Ir a Transporte"), TabLogistica);
        b->addWidget(BtnLugarEditar);
        b->addWidget(BtnIrATransporte);
    }

    // ---- "Comisiones" ----
    {
        auto* v = new QVBoxLayout(TabComisiones);
        // Builds one of three panels of the same shape. The members come in as references to
        // pointers and are set here, while the box and its form are returned so that the caller
        // can add the rows that differ.
        auto panel = [&](const QString& titulo, const QString& codigo, QLineEdit*& edtCod, QPushButton*& elegir,
                         QPushButton*& quitar, QLabel*& nombre) {
            auto* g = new QGroupBox(titulo, TabComisiones);
            v->addWidget(g);
            auto* f = new QFormLayout(g);
            auto* fila = new QHBoxLayout;
            edtCod = new QLineEdit(g);
            // The code cannot be typed: it changes through the pickers and removal buttons, which
            // set id and code together. Typing would let the two drift apart.
            edtCod->setReadOnly(true);
            elegir = new QPushButton(QStringLiteral("..."), g);
            quitar = new QPushButton(QStringLiteral("X"), g);
            quitar->setToolTip(QStringLiteral("Quitar asignación"));
            nombre = new QLabel(g);
            for (QPushButton* b : {elegir, quitar})
                b->setAutoDefault(false);
            fila->addWidget(edtCod);
            fila->addWidget(elegir);
            fila->addWidget(quitar);
            fila->addWidget(nombre, 1);
            f->addRow(codigo, fila);
            return std::pair{g, f};
        };
        auto [pv, fv] = panel(QStringLiteral("Vendedor"), QStringLiteral("Cód.Vendedor"), EdtCodVendedor,
                              BtnElegirVendedor, BtnQuitarVendedor, LblVendedor);
        PnlVendedor = pv;
        // The string is the column of the main record that the box edits, not a caption, and must
        // keep the spelling that the record uses.
        EdtComisionVenta = Valor(pv, "PorcComisionVenta");
        EdtSueldo = Valor(pv, "SueldoTransporte");
        fv->addRow(QStringLiteral("Comisión"), EdtComisionVenta);
        fv->addRow(QStringLiteral("Sueldo"), EdtSueldo);
        auto [pc, fc] = panel(QStringLiteral("Cobrador"), QStringLiteral("Cód.Cobrador"), EdtCodCobrador,
                              BtnElegirCobrador, BtnQuitarCobrador, LblCobrador);
        PnlCobrador = pc;
        EdtComisionCobrador = Valor(pc, "ComisionCobrador");
        fc->addRow(QStringLiteral("Comisión"), EdtComisionCobrador);
        auto [pg, fg] = panel(QStringLiteral("Garante"), QStringLiteral("Cód.Garante"), EdtCodGarante, BtnElegirGarante,
                              BtnQuitarGarante, LblGarante);
        PnlGarante = pg;
        EdtInteres = Valor(pg, "Interes");
        fg->addRow(QStringLiteral("Interes"), EdtInteres);
        v->addStretch(1);
    }

    // ---- "Zonas" ----
    {
        auto* v = new QVBoxLayout(TabZonas);
        GrdZonas = Grilla(TabZonas, {QStringLiteral("Código"), QStringLiteral("Descripción")});
        v->addWidget(GrdZonas);
        auto* b = new QHBoxLayout;
        v->addLayout(b);
        BtnZonaAgregar = new QPushButton(QStringLiteral("Agregar"), TabZonas);
        BtnZonaQuitar = new QPushButton(QStringLiteral("Quitar"), TabZonas);
        b->addWidget(BtnZonaAgregar);
        b->addWidget(BtnZonaQuitar);
    }

    // ---- "Documentos" ----
    {
        auto* v = new QVBoxLayout(TabDocumentos);
        // The third column has no heading, and RefrescarDocumentos fills it with empty text.
        GrdDocumentos = Grilla(TabDocumentos, {QStringLiteral("Fecha"), QStringLiteral("Documento"), QString()});
        v->addWidget(GrdDocumentos);
        auto* b = new QHBoxLayout;
        v->addLayout(b);
        BtnDocNuevo = new QPushButton(QStringLiteral("Nuevo Documento"), TabDocumentos);
        BtnDocEscanear = new QPushButton(QStringLiteral("Scanear Documento"), TabDocumentos);
        BtnDocAbrir = new QPushButton(QStringLiteral("Abrir"), TabDocumentos);
        BtnDocDescargar = new QPushButton(QStringLiteral("Descargar"), TabDocumentos);
        BtnDocEliminar = new QPushButton(QStringLiteral("Eliminar"), TabDocumentos);
        for (QPushButton* x : {BtnDocNuevo, BtnDocEscanear, BtnDocAbrir, BtnDocDescargar, BtnDocEliminar})
            b->addWidget(x);
    }

    // ---- Pickers and links of the general, contact and billing tabs ----
    if (auto* f = qobject_cast<QFormLayout*>(TabGenerales->layout())) {
        // These rows depend on the page having a form layout by now. The controls are later
        // connected and refreshed without a null test, so the layout of the general tab has to
        // stay a QFormLayout and be set before this method runs.
        auto* fila = new QHBoxLayout;
        EdtCentroCosto = new QLineEdit(TabGenerales);
        EdtCentroCosto->setReadOnly(true);
        BtnCentroCosto = new QPushButton(QStringLiteral("..."), TabGenerales);
        BtnCentroCostoQuitar = new QPushButton(QStringLiteral("X"), TabGenerales);
        fila->addWidget(EdtCentroCosto, 1);
        fila->addWidget(BtnCentroCosto);
        fila->addWidget(BtnCentroCostoQuitar);
        f->addRow(QStringLiteral("Centro de Costos "), fila);
        BtnCategoria = new QPushButton(QStringLiteral("..."), TabGenerales);
        BtnCategoria->setToolTip(QStringLiteral("Categoria :"));
        f->addRow(QString(), BtnCategoria);
        BtnMapaGenerales = new QPushButton(QStringLiteral("Ver en GoogleMaps"), TabGenerales);
        f->addRow(BtnMapaGenerales);
    }
    if (auto* f = qobject_cast<QFormLayout*>(TabContacto->layout())) {
        // Needs the form layout of the contact page in the same way, as both buttons are connected
        // without a null test.
        BtnWeb = new QPushButton(QStringLiteral("Web"), TabContacto);
        BtnMapaContacto = new QPushButton(QStringLiteral("Ver en GoogleMaps"), TabContacto);
        f->addRow(BtnWeb);
        f->addRow(BtnMapaContacto);
    }
    if (auto* f = qobject_cast<QFormLayout*>(TabFacturacion->layout())) {
        // This button too exists only when its page already has a form layout.
        BtnListaEspecial = new QPushButton(QStringLiteral("..."), TabFacturacion);
        BtnListaEspecial->setToolTip(QStringLiteral("Precio Especial"));
        f->addRow(QString(), BtnListaEspecial);
    }
    // Inside a dialog, push buttons are auto-default, so Enter in an edit could press one of them.
    // The loop covers the buttons that exist at this point; one created later has to turn the
    // property off itself.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // The button owns the menu. It is empty here; ConectarOtrasPestanias adds the entries.
    MnuCheques = new QMenu(BtnCheques);
    // Without this policy Qt does not emit customContextMenuRequested, and the menu would not
    // open.
    BtnCheques->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TFrmEmpresasABM::ConectarOtrasPestanias()
{
    // Connects the linked controls in one pass, choosing the signal by the type of control. A link
    // whose control is neither a line edit nor a combo would be skipped in silence.
    for (const EnlaceAux& en : m_enlacesAux) {
        // The handler outlives the loop, so it gets its own copy of the function rather than a
        // reference to the link.
        auto escribir = en.escribir;
        if (auto* e = qobject_cast<QLineEdit*>(en.control)) {
            // textEdited comes from the user's typing and not from setText, so filling the tab
            // does not mark it as changed. The test of m_cargando inside guards the same rule.
            connect(e, &QLineEdit::textEdited, this, [this, e, escribir] {
                if (m_cargando || !Fila.activa() || Fila.id() == 0)
                    return;
                // The working copy follows the typing, so a save needs no extra step to collect
                // the texts from the edits.
                escribir(m_aux, e->text());
                AuxCambiado();
            });
        } else if (auto* c = qobject_cast<QComboBox*>(en.control)) {
            // activated likewise comes from a choice by the user, not from setCurrentIndex.
            connect(c, &QComboBox::activated, this, [this, c, escribir](int i) {
                if (m_cargando || !Fila.activa() || Fila.id() == 0 || i < 0)
                    return;
                escribir(m_aux, c->itemData(i).toString());
                AuxCambiado();
                // Done after escribir, because the groups are worked out from m_aux and must see
                // the new situation.
                if (c == CmbSituacion)
                    MostrarGruposLaborales();
            });
        }
    }
    // clicked is not emitted by setChecked, so showing a company does not pass through here.
    connect(ChkOtrosIngPermanente, &QCheckBox::clicked, this, [this](bool on) {
        if (m_cargando || !Fila.activa() || Fila.id() == 0)
            return;
        m_aux.LaboralOtrosIngPermanente = on;
        AuxCambiado();
    });
    // Leaving these numbers runs the company's CUIT check.
    for (const char* col : {"LaboralCompaniaCUIT", "NroAfiliadoCobMedica", "LaboralNroLegajo"})
        connect(EdtAux(QLatin1String(col)), &QLineEdit::editingFinished, this, [this] { G([this] { SalirCUIT(); }); });
    // Works the visibility out again when a page comes to the front; this is cheap, as it reads a
    // single field.
    connect(SubAdicionales, &QTabWidget::currentChanged, this, [this] { MostrarGruposLaborales(); });
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        if (Tabs->currentWidget() == TabAdicionales)
            MostrarGruposLaborales();
    });

    connect(BtnLugarEditar, &QPushButton::clicked, this, [this] { G([this] { LugarEditar(); }); });
    connect(GrdLugares, &QTableWidget::cellDoubleClicked, this, [this] { G([this] { LugarEditar(); }); });
    connect(BtnIrATransporte, &QPushButton::clicked, this, [this] { G([this] { IrATransporte(); }); });
    connect(BtnElegirVendedor, &QPushButton::clicked, this, [this] { G([this] { ElegirVendedor(); }); });
    connect(BtnElegirCobrador, &QPushButton::clicked, this, [this] { G([this] { ElegirCobrador(); }); });
    connect(BtnElegirGarante, &QPushButton::clicked, this, [this] { G([this] { ElegirGarante(); }); });
    connect(BtnQuitarVendedor, &QPushButton::clicked, this, [this] { G([this] { QuitarVendedor(); }); });
    connect(BtnQuitarCobrador, &QPushButton::clicked, this, [this] { G([this] { QuitarCobrador(); }); });
    connect(BtnQuitarGarante, &QPushButton::clicked, this, [this] { G([this] { QuitarGarante(); }); });
    // valueChanged is also emitted by setValue, unlike the signals used for the edits and combos
    // above. Here the m_cargando test is essential: without it, showing a company would count as a
    // change. These boxes belong to the main record and not to m_aux.
    for (QDoubleSpinBox* e : {EdtComisionVenta, EdtSueldo, EdtComisionCobrador, EdtInteres})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] {
            if (!m_cargando && Fila.activa())
                G([this, e] { ValiDateEditChangeDefault(ABM, e); });
        });
    connect(BtnZonaAgregar, &QPushButton::clicked, this, [this] { G([this] { ZonaAgregar(); }); });
    connect(BtnZonaQuitar, &QPushButton::clicked, this, [this] { G([this] { ZonaQuitar(); }); });
    connect(BtnCentroCosto, &QPushButton::clicked, this, [this] { G([this] { CentroCostoElegir(); }); });
    connect(BtnCentroCostoQuitar, &QPushButton::clicked, this, [this] { G([this] { CentroCostoQuitar(); }); });
    connect(BtnCategoria, &QPushButton::clicked, this, [this] { G([this] { CategoriaElegir(); }); });
    connect(BtnListaEspecial, &QPushButton::clicked, this, [this] { G([this] { ListaEspecialElegir(); }); });
    connect(BtnMapaGenerales, &QPushButton::clicked, this, [this] { G([this] { VerMapa(); }); });
    connect(BtnMapaContacto, &QPushButton::clicked, this, [this] { G([this] { VerMapa(); }); });
    connect(BtnWeb, &QPushButton::clicked, this, [this] { G([this] { VerPaginaWeb(); }); });
    connect(BtnDocNuevo, &QPushButton::clicked, this, [this] { G([this] { DocNuevo(); }); });
    connect(BtnDocEscanear, &QPushButton::clicked, this, [this] { G([this] { DocEscanear(); }); });
    connect(BtnDocAbrir, &QPushButton::clicked, this, [this] { G([this] { DocAbrir(); }); });
    connect(BtnDocDescargar, &QPushButton::clicked, this, [this] { G([this] { DocDescargar(); }); });
    connect(BtnDocEliminar, &QPushButton::clicked, this, [this] { G([this] { DocEliminar(); }); });
    // On this grid a double click renames the document; opening it takes the button.
    connect(GrdDocumentos, &QTableWidget::cellDoubleClicked, this, [this] { G([this] { DocRenombrar(); }); });

    connect(BtnMensajes, &QPushButton::clicked, this, [this] { G([this] { Mensajes(); }); });
    connect(BtnDescuentos, &QPushButton::clicked, this, [this] { G([this] { Descuentos(); }); });
    connect(BtnComisiones, &QPushButton::clicked, this, [this] { G([this] { Comisiones(); }); });
    connect(BtnCtaCte, &QPushButton::clicked, this, [this] { G([this] { CuentaCorriente(); }); });
    connect(BtnComprobantes, &QPushButton::clicked, this, [this] { G([this] { Comprobantes(); }); });
    connect(BtnRiesgo, &QPushButton::clicked, this, [this] { G([this] { RiesgoFinanciero(); }); });
    connect(BtnImprimirFicha, &QPushButton::clicked, this, [this] { G([this] { ImprimirFicha(); }); });
    // A plain click does the same as the first menu entry and asks for no dates.
    connect(BtnCheques, &QPushButton::clicked, this,
            [this] { G([this] { Cheques(TFiltroChequesEmpresa::EnCartera); }); });
    MnuCheques->addAction(QStringLiteral("En Cartera"), this,
                          [this] { G([this] { Cheques(TFiltroChequesEmpresa::EnCartera); }); });
    MnuCheques->addAction(QStringLiteral("Por Fecha Recibido"), this,
                          [this] { G([this] { Cheques(TFiltroChequesEmpresa::XFechaRecibido); }); });
    MnuCheques->addAction(QStringLiteral("Por Fecha Depósito"), this,
                          [this] { G([this] { Cheques(TFiltroChequesEmpresa::XFechaDeposito); }); });
    connect(BtnCheques, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The signal gives the point in the button's own coordinates, while popup wants screen
        // coordinates, hence mapToGlobal.
        if (BtnCheques->isEnabled())
            MnuCheques->popup(BtnCheques->mapToGlobal(p));
    });
}

// ---- Showing ------------------------------------------------------------------------

void TFrmEmpresasABM::MostrarOtrasPestanias()
{
    // Call it once Fila holds the company to show, as these methods take the id and the values
    // from there. It is also valid with no company: lists are then emptied and buttons disabled.
    MostrarComisiones();
    MostrarAux();
    RefrescarLugares();
    RefrescarZonas();
    RefrescarCentroCosto();
    RefrescarDocumentos();
}

void TFrmEmpresasABM::MostrarAux()
{
    // The former value is put back at the end rather than false. If the caller was already
    // loading, it still is when this returns.
    const bool antes = m_cargando;
    m_cargando = true;
    const bool existe = Fila.activa() && Fila.id() != 0;
    // Edits not saved yet stay while the same company is shown.
    if (!(m_auxModificada && existe && m_aux.IdEmp == Fila.id())) {
        // The data are read only when the tab is visible; otherwise the copy is blank. Example:
        // with pending edits on company 7, showing 7 again skips this block and keeps them, while
        // moving to company 9 enters it and replaces the copy.
        if (existe && Tabs->isTabVisible(Tabs->indexOf(TabAdicionales)))
            LeerEmpresaAux(qint32(Fila.id()), m_aux);
        else
            m_aux = TREmpresaAux{};
        // The copy was just read or blanked, so nothing in it is waiting to be saved.
        m_auxModificada = false;
    }
    for (const EnlaceAux& en : m_enlacesAux) {
        // Controls are set from text. If a combo has no item with that data, findData gives -1 and
        // the maximum turns it into 0, the blank item; the value in m_aux stays as it was until
        // the user chooses another.
        const QString v = en.leer(m_aux);
        if (auto* e = qobject_cast<QLineEdit*>(en.control))
            e->setText(v);
        else if (auto* c = qobject_cast<QComboBox*>(en.control))
            c->setCurrentIndex(std::max(0, c->findData(v)));
    }
    ChkOtrosIngPermanente->setChecked(m_aux.LaboralOtrosIngPermanente);
    // Without a stored company there is no id to save these data under, so the tab is closed to
    // editing.
    TabAdicionales->setEnabled(existe);
    MostrarGruposLaborales();
    m_cargando = antes;
}

void TFrmEmpresasABM::MostrarGruposLaborales()
{
    // Employment shows the employer group, self-employment the group of the activity, and the work
    // address goes with both. Hiding a group does not clear it: its values stay in m_aux and are
    // saved with the rest.
    const TGrupoLaboral g = GrupoLaboral(m_aux.LaboralSituacion);
    GrpTrabajaEn->setVisible(g == TGrupoLaboral::Dependencia);
    GrpAutonomo->setVisible(g == TGrupoLaboral::Autonomo);
    GrpDomTrabajo->setVisible(g != TGrupoLaboral::Ninguno);
}

void TFrmEmpresasABM::AuxCambiado()
{
    // Marks the copy as pending; nothing is written here. GrabarAux does the writing and also
    // lowers the flag.
    m_auxModificada = true;
    BtnGrabar->setEnabled(true);
}

bool TFrmEmpresasABM::GrabarAux()
{
    // Returns false when there is nothing pending or no company to save under, which lets the
    // caller tell a real write from a call without effect.
    if (!m_auxModificada || !Fila.activa() || Fila.id() == 0)
        return false;
    // The key is set just before writing, so the data go to the company in Fila even if the copy
    // was blank and carried no id.
    m_aux.IdEmp = Fila.id();
    GrabarEmpresaAux(m_aux);
    // Lowered only after the write has returned. If GrabarEmpresaAux throws, the flag stays up and
    // the edits remain pending.
    m_auxModificada = false;
    return true;
}

void TFrmEmpresasABM::MostrarComisiones()
{
    // Raised because the setValue calls further down emit valueChanged, whose handler would
    // otherwise treat them as edits.
    const bool antes = m_cargando;
    m_cargando = true;
    const TREmpresa& e = Fila.registro();
    // A record without a class (0 or a blank) leaves the panels as they were, since there is
    // nothing to decide their visibility by.
    if (e.Clase != 0 && e.Clase != ' ') {
        const TPanelesComisiones p = PanelesComisiones(e.Clase, EsSuperuser());
        PnlVendedor->setVisible(p.VendedorVisible);
        // Seeing the seller panel, choosing a seller and editing the commission are three separate
        // answers, so a panel may be visible with its picker disabled.
        BtnElegirVendedor->setEnabled(p.VendedorElegible);
        EdtComisionVenta->setEnabled(p.ComisionVendedor);
        PnlCobrador->setVisible(p.CobradorVisible);
        PnlGarante->setVisible(p.GaranteVisible);
    }
    EdtCodVendedor->setText(e.CodigoVendedor.str());
    EdtCodCobrador->setText(e.Cod_Cobrador.str());
    EdtCodGarante->setText(e.Cod_Garante.str());
    // The id decides whether there is something to remove, not the code, as the Quitar methods
    // test the id too.
    BtnQuitarVendedor->setEnabled(e.Id_Vendedor != 0);
    BtnQuitarCobrador->setEnabled(e.Id_Cobrador != 0);
    BtnQuitarGarante->setEnabled(e.Id_Garante != 0);
    // The record carries id and code but the name is looked up by id, here and for the other two
    // roles. An id of 0 skips the lookup and clears the label.
    LblVendedor->setText(e.Id_Vendedor ? GetNombreEmpresa(e.Id_Vendedor) : QString());
    LblCobrador->setText(e.Id_Cobrador ? GetNombreEmpresa(e.Id_Cobrador) : QString());
    LblGarante->setText(e.Id_Garante ? GetNombreEmpresa(e.Id_Garante) : QString());
    EdtComisionVenta->setValue(e.PorcComisionVenta);
    EdtSueldo->setValue(e.SueldoTransporte);
    EdtComisionCobrador->setValue(e.ComisionCobrador);
    EdtInteres->setValue(e.Interes);
    m_cargando = antes;
}

void TFrmEmpresasABM::RefrescarLugares(qint32 IdPosicion)
{
    // Reads the places again and rebuilds the grid. The tab must be visible as well for the read
    // to happen; otherwise list and grid are left empty.
    const bool existe = Fila.activa() && Fila.id() != 0;
    m_lugares = existe && Tabs->isTabVisible(Tabs->indexOf(TabLogistica)) ? LugaresEntregaEmpresa(qint32(Fila.id()))
                                                                          : QList<TRLugarEntrega>{};
    // Sets the rows before they are filled and drops those left over from a company with more
    // places.
    GrdLugares->setRowCount(int(m_lugares.size()));
    // Starts on the first row, or on none when the list is empty. With IdPosicion 12 held by the
    // third place, the loop moves it to 2; if 12 is not found, row 0 stays.
    int elegida = m_lugares.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_lugares.size(); ++r) {
        const TRLugarEntrega& l = m_lugares.at(r);
        LlenarFila(GrdLugares, r, {l.Codigo.str(), DomicilioLugarEntrega(l), l.Horario.str(), l.Cod_Transporte.str()});
        if (IdPosicion != 0 && l.IdEmpLugEntrega == IdPosicion)
            elegida = r;
    }
    if (elegida >= 0)
        GrdLugares->setCurrentCell(elegida, 0);
    // Depends on the company and not on the rows, unlike the button below, which needs a place to
    // take the carrier from.
    BtnLugarEditar->setEnabled(existe);
    BtnIrATransporte->setEnabled(!m_lugares.isEmpty());
}

void TFrmEmpresasABM::RefrescarZonas()
{
    // Rebuilds the zones from storage. AgregarZonaEmpresa and QuitarZonaEmpresa write directly, so
    // this has to follow them to keep m_zonas and the grid in step.
    const bool existe = Fila.activa() && Fila.id() != 0;
    m_zonas = existe ? ZonasDeEmpresa(qint32(Fila.id())) : QList<TREmpresaZona>{};
    GrdZonas->setRowCount(int(m_zonas.size()));
    for (int r = 0; r < m_zonas.size(); ++r)
        LlenarFila(GrdZonas, r, {m_zonas.at(r).CodZona, m_zonas.at(r).DescZona});
    if (!m_zonas.isEmpty())
        GrdZonas->setCurrentCell(0, 0);
    BtnZonaAgregar->setEnabled(existe);
    BtnZonaQuitar->setEnabled(!m_zonas.isEmpty());
}

void TFrmEmpresasABM::RefrescarCentroCosto()
{
    const bool existe = Fila.activa() && Fila.id() != 0;
    // Assigning an empty value when there is no company keeps the former company's centre from
    // staying on screen and from being offered to the picker.
    m_centroCosto = existe ? CentroCostoEmpresa(qint32(Fila.id())) : TCentroCostoEmpresa{};
    EdtCentroCosto->setText(m_centroCosto.Descripcion);
    BtnCentroCosto->setEnabled(existe);
    // An IdSubCCCpto of 0 means none assigned, the same value that CentroCostoQuitar writes.
    BtnCentroCostoQuitar->setEnabled(existe && m_centroCosto.IdSubCCCpto != 0);
}

void TFrmEmpresasABM::RefrescarDocumentos()
{
    const bool existe = Fila.activa() && Fila.id() != 0;
    // As with the places, a hidden tab costs no read and leaves the list empty.
    m_documentos = existe && Tabs->isTabVisible(Tabs->indexOf(TabDocumentos)) ? DocumentosEmpresa(qint32(Fila.id()))
                                                                              : QList<TREmpresaDocumento>{};
    GrdDocumentos->setRowCount(int(m_documentos.size()));
    for (int r = 0; r < m_documentos.size(); ++r)
        LlenarFila(GrdDocumentos, r,
                   {ToQDateTime(m_documentos.at(r).Fecha).toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                    m_documentos.at(r).FileName, QString()});
    // Chooses the last row, not the first: with four documents, row 3. This also happens after a
    // rename or a deletion, whatever row was chosen before.
    if (!m_documentos.isEmpty())
        GrdDocumentos->setCurrentCell(int(m_documentos.size()) - 1, 0);
    for (QPushButton* b : {BtnDocNuevo, BtnDocEscanear})
        b->setEnabled(existe);
    // Follows the list alone. DocumentoElegido still checks the row, as a grid with documents may
    // have no current one.
    for (QPushButton* b : {BtnDocAbrir, BtnDocDescargar, BtnDocEliminar})
        b->setEnabled(!m_documentos.isEmpty());
}

TREmpresa TFrmEmpresasABM::EmpresaLeida() const
{
    // Reads by id, so the side windows get what is stored and not the unsaved edits held in Fila.
    // With no company the record comes back in its default state.
    TREmpresa e;
    if (Fila.activa() && Fila.id() != 0)
        GetREmpresa(EmpOrdXId, QVariant(qint32(Fila.id())), e);
    return e;
}

const TREmpresaDocumento* TFrmEmpresasABM::DocumentoElegido() const
{
    // currentRow() is -1 when nothing is chosen. The upper test keeps the index inside
    // m_documentos. Callers that open a dialog copy what they need first, as a refresh replaces
    // the list.
    const int r = GrdDocumentos->currentRow();
    return r >= 0 && r < m_documentos.size() ? &m_documentos.at(r) : nullptr;
}

// ---- "Logística" --------------------------------------------------------------------

void TFrmEmpresasABM::LugarEditar()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    const TREmpresa e = EmpresaLeida();
    TRLugarEntrega lug;
    // With no row chosen lug keeps its default id, and the window opens for the company without a
    // given place.
    const int r = GrdLugares->currentRow();
    if (r >= 0 && r < m_lugares.size())
        lug.IdEmpLugEntrega = m_lugares.at(r).IdEmpLugEntrega;
    PrendeFrmEmpresasLugaresEntregaABM(false, e, lug);
    // Reads the list again and returns to the place whose id lug holds after the window has
    // closed.
    RefrescarLugares(lug.IdEmpLugEntrega);
}

void TFrmEmpresasABM::IrATransporte()
{
    // Does nothing without a chosen row, or when the place has no carrier (Id_Transporte of 0).
    const int r = GrdLugares->currentRow();
    if (r < 0 || r >= m_lugares.size() || m_lugares.at(r).Id_Transporte == 0)
        return;
    // The carrier is itself a company, so the same window moves to it. The row number is not used
    // afterwards, as showing another company can replace m_lugares.
    IrA(m_lugares.at(r).Id_Transporte);
    Tabs->setCurrentWidget(TabGenerales);
    EdtCodigo->setFocus();
}

// ---- "Comisiones" -------------------------------------------------------------------

namespace {

bool ElegirEmpresaDeClase(const QString& Titulo, char Clase, TREmpresa& Elegida)
{
    // The set is indexed by the character code, so 'V' sets position 86. Going through quint8
    // keeps a code above 127 from turning into a negative number and then a huge index.
    SetOfClasesEmpresas clases;
    clases.set(size_t(quint8(Clase)));
    // Success needs both the window's result 1 and a record with an id, so callers can copy the
    // choice without testing it again.
    return PrendeFrmEmpresasMuestra(Titulo, EmpOrdXCodigo, false, clases, Elegida) == 1 && Elegida.IdEmpresa != 0;
}

} // namespace

void TFrmEmpresasABM::ElegirVendedor()
{
    // Choosing or removing the seller asks for permission 26; the methods for collector and
    // guarantor have no such check.
    if (!Fila.activa() || Fila.id() == 0 || !ChkPermiso(26, true))
        return;
    TREmpresa v;
    if (!ElegirEmpresaDeClase(kTituloElegirVendedor, 'V', v))
        return;
    // Writable access is taken only after the choice is confirmed, so a cancelled pick leaves the
    // record untouched.
    TREmpresa& f = Fila.cambiar();
    // Id and code must change together: MostrarComisiones shows the code from the record but finds
    // the name by the id.
    f.Id_Vendedor = v.IdEmpresa;
    f.CodigoVendedor = v.Codigo;
    MostrarComisiones();
    // The code edit is read-only and set by program, so no edit signal enables the save button; it
    // is done here. The change reaches storage with the next save.
    BtnGrabar->setEnabled(true);
}

void TFrmEmpresasABM::ElegirCobrador()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    TREmpresa c;
    // Class 'O' limits the list to collectors. Apart from the class, the permission and the fields
    // written, the steps are those of ElegirVendedor.
    if (!ElegirEmpresaDeClase(kTituloElegirCobrador, 'O', c))
        return;
    TREmpresa& f = Fila.cambiar();
    f.Id_Cobrador = c.IdEmpresa;
    f.Cod_Cobrador = c.Codigo;
    MostrarComisiones();
    BtnGrabar->setEnabled(true);
}

void TFrmEmpresasABM::ElegirGarante()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    TREmpresa g;
    // Class 'G' is the one for guarantors; the choice again stays in Fila until it is saved.
    if (!ElegirEmpresaDeClase(kTituloElegirGarante, 'G', g))
        return;
    TREmpresa& f = Fila.cambiar();
    f.Id_Garante = g.IdEmpresa;
    f.Cod_Garante = g.Codigo;
    MostrarComisiones();
    BtnGrabar->setEnabled(true);
}

void TFrmEmpresasABM::QuitarVendedor()
{
    // Tests the seller's id rather than the company's: with no seller there is nothing to remove
    // and no question is asked. The permission comes before the question.
    if (!Fila.activa() || Fila.registro().Id_Vendedor == 0 || !ChkPermiso(26, true))
        return;
    if (!MsgConfirma(TextoPreguntaQuitarVendedor(Fila.registro().CodigoVendedor.str())))
        return;
    TREmpresa& f = Fila.cambiar();
    f.Id_Vendedor = 0;
    f.CodigoVendedor = QString();
    // The commission goes with the seller: seller 15 at 3.5 becomes id 0, an empty code and 0.
    // SueldoTransporte, in the same panel, keeps its value.
    f.PorcComisionVenta = 0;
    MostrarComisiones();
    BtnGrabar->setEnabled(true);
}

void TFrmEmpresasABM::QuitarCobrador()
{
    if (!Fila.activa() || Fila.registro().Id_Cobrador == 0)
        return;
    if (!MsgConfirma(TextoPreguntaQuitarCobrador(Fila.registro().Cod_Cobrador.str())))
        return;
    TREmpresa& f = Fila.cambiar();
    f.Id_Cobrador = 0;
    f.Cod_Cobrador = QString();
    // The collector's own commission is cleared too, so it does not pass to the next one chosen.
    f.ComisionCobrador = 0;
    MostrarComisiones();
    BtnGrabar->setEnabled(true);
}

void TFrmEmpresasABM::QuitarGarante()
{
    if (!Fila.activa() || Fila.registro().Id_Garante == 0)
        return;
    if (!MsgConfirma(TextoPreguntaQuitarGarante(Fila.registro().Cod_Garante.str())))
        return;
    // Clears id and code; the interest shown in the same panel is left as it is.
    TREmpresa& f = Fila.cambiar();
    f.Id_Garante = 0;
    f.Cod_Garante = QString();
    MostrarComisiones();
    BtnGrabar->setEnabled(true);
}

// ---- "Zonas" ----------------------------------------------------------------------------

void TFrmEmpresasABM::ZonaAgregar()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    qint32 zona = 0;
    // Both tests matter: the window must end with 1 and must have given a zone id.
    if (PrendeFrmZonasABM(false, zona) != 1 || zona == 0)
        return;
    // Written at once, without the save button, which is why a stored company is required first.
    AgregarZonaEmpresa(qint32(Fila.id()), zona);
    RefrescarZonas();
}

void TFrmEmpresasABM::ZonaQuitar()
{
    const int r = GrdZonas->currentRow();
    if (r < 0 || r >= m_zonas.size())
        return;
    // The question comes before the permission here, in contrast to DocEliminar, which checks the
    // permission first.
    if (!MsgConfirma(kPreguntaQuitarZona))
        return;
    if (!ChkPermiso(14, true))
        return;
    // Takes the id of the link between company and zone, not that of the zone, so the zone itself
    // remains for other companies.
    QuitarZonaEmpresa(m_zonas.at(r).IdEmpZona);
    RefrescarZonas();
}

// ---- Cost centre, category, special prices ----------------------------------------------

void TFrmEmpresasABM::CentroCostoElegir()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    // The picker receives the current pair by reference, so it can start from it and leave the new
    // choice in the same variables.
    qint32 cpto = m_centroCosto.IdCCCpto;
    qint32 sub = m_centroCosto.IdSubCCCpto;
    // Starts at 0 so that a picker that did not run cannot be taken for an accepted one. The call
    // must have run and given 1 before anything is stored.
    int r = 0;
    if (!SiDisponible(QStringLiteral("Centro de Costos "),
                      [&] { r = ProveedorTesoreria().ElegirCentroDeCostos(cpto, sub); }) ||
        r != 1)
        return;
    // Only the second level is stored for the company; cpto serves the picker alone.
    AsignarCentroCostoEmpresa(qint32(Fila.id()), sub);
    RefrescarCentroCosto();
}

void TFrmEmpresasABM::CentroCostoQuitar()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    // Writes 0, the value for no centre, at once and without a question.
    AsignarCentroCostoEmpresa(qint32(Fila.id()), 0);
    RefrescarCentroCosto();
}

void TFrmEmpresasABM::CategoriaElegir()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    // Starts from the present category, and a result other than 1 leaves both record and list
    // alone.
    quint16 cat = quint16(Fila.registro().IdCategoria);
    if (PrendeFrmEmpresasCategoriasABM(QStringLiteral("Seleccione una Categoria"), false, cat) != 1)
        return;
    // The category window may have changed the categories themselves, so the combo is filled
    // again. Clearing and adding items moves its index, and m_cargando marks those moves as
    // loading and not as a choice.
    const bool antes = m_cargando;
    m_cargando = true;
    CmbCategoria->clear();
    for (const TOpcionLista& o : ListaCategoriasEmpresa())
        CmbCategoria->addItem(o.Texto, o.Clave.toString());
    m_cargando = antes;
    // Goes into the record under its column name and waits for the save. The combo is then set
    // from the same number as text, since its item data were added as text.
    Fila.setCampo(QStringLiteral("Id_Categoria"), int(cat));
    CmbCategoria->setCurrentIndex(CmbCategoria->findData(QString::number(cat)));
    BtnGrabar->setEnabled(true);
}

void TFrmEmpresasABM::ListaEspecialElegir()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    // Starts at 0, so a picker that accepts without giving a list is still treated as no choice.
    qint32 lista = 0;
    int r = 0;
    if (!SiDisponible(QStringLiteral("Precio Especial"),
                      [&] { r = ProveedorArticulos().ElegirListaPreciosEspeciales(Fila.registro(), lista); }) ||
        r != 1 || lista == 0)
        return;
    // Stored in the record by column name and mirrored in the combo; if the combo has no such
    // item, findData gives -1 and none is selected.
    Fila.setCampo(QStringLiteral("Id_ListaEspecial"), lista);
    CmbListaEspecial->setCurrentIndex(CmbListaEspecial->findData(QString::number(lista)));
    BtnGrabar->setEnabled(true);
}

// ---- Map and web page ------------------------------------------------------------------

void TFrmEmpresasABM::VerMapa()
{
    // Uses the record being edited, so an address changed but not yet saved is the one looked up.
    const TREmpresa& e = Fila.registro();
    const QUrl u = UrlMapaEmpresa(e.Direccion.str(), e.Localidad.str(), e.Provincia.str(), e.Pais.str());
    // Full encoding turns accents and spaces into plain characters before the link leaves the
    // program: "Córdoba" travels as "C%C3%B3rdoba".
    UserSeam().openDocument(u.toString(QUrl::FullyEncoded));
}

void TFrmEmpresasABM::VerPaginaWeb()
{
    // A field with nothing but spaces counts as empty and the button then does nothing, without a
    // message.
    const QString web = Fila.registro().PaginaWeb.str().trimmed();
    if (web.isEmpty())
        return;
    const QUrl u = UrlPaginaWeb(web);
    // The message carries the text as typed, because an invalid URL has no useful text of its own
    // to show.
    if (!u.isValid()) {
        MsjError(TextoPaginaWebInvalida(web));
        return;
    }
    UserSeam().openDocument(u.toString(QUrl::FullyEncoded));
}

// ---- "Documentos" ------------------------------------------------------------------------

void TFrmEmpresasABM::DocNuevo()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    const std::optional<QString> ruta =
        UserSeam().openFileName({QStringLiteral("Nuevo Documento"), QString(), QString()});
    // A cancelled dialog may come back as no value or as an empty path; both end here.
    if (!ruta || ruta->isEmpty())
        return;
    // The file is stored under the company at once, without the save button, and the refresh then
    // places the selection on the last row.
    GuardarArchivoDocumentoEmpresa(qint32(Fila.id()), *ruta, SacarPath(*ruta));
    RefrescarDocumentos();
}

void TFrmEmpresasABM::DocEscanear()
{
    if (!Fila.activa() || Fila.id() == 0)
        return;
    // The page travels as bytes: no copy of it is left on the workstation.
    std::optional<QByteArray> pagina;
    // The page stays empty if the device did not deliver one, so two cases stop here: scanning not
    // available and nothing scanned.
    if (!SiDisponible(BtnDocEscanear->text(),
                      [&] { pagina = ProveedorDispositivos().Escanear(kTituloEscanearDocumento); }) ||
        !pagina)
        return;
    QString nombre = kNombreDocumentoInicial;
    // The name is asked after scanning. Leaving this window without accepting drops the page, as
    // so far it exists only in memory.
    if (PrendeFrmLinea(kTituloNombreDocumento, nombre, true) != 1)
        return;
    // The extension is added by the code, so typing "factura" stores "factura.jpg".
    GuardarDocumentoEmpresa(qint32(Fila.id()), nombre + QStringLiteral(".jpg"), *pagina);
    RefrescarDocumentos();
}

void TFrmEmpresasABM::DocAbrir()
{
    const TREmpresaDocumento* d = DocumentoElegido();
    if (!d)
        return;
    // The external program receives the path that CopiaPrivadaDocumento returns for this document.
    UserSeam().openDocument(CopiaPrivadaDocumento(*d));
}

void TFrmEmpresasABM::DocDescargar()
{
    const TREmpresaDocumento* d = DocumentoElegido();
    if (!d)
        return;
    // A copy and not the pointer: the file dialog runs in between, and the pointer would dangle if
    // the list were replaced meanwhile.
    const TREmpresaDocumento doc = *d;
    const std::optional<QString> ruta = UserSeam().saveFileName({QStringLiteral("Descargar"), doc.FileName, QString()});
    if (!ruta || ruta->isEmpty())
        return;
    // Read first: a file the server cannot read leaves nothing written.
    const QByteArray bytes = LeerDocumentoEmpresa(doc);
    // QSaveFile writes to a temporary file and puts it in place on commit. If that fails, a file
    // that already had this name keeps its old content.
    QSaveFile f(*ruta);
    // The tests run in order and stop at the first failure, so commit is reached only after the
    // full length was written; a short write counts as a failure. The exception goes out through G
    // when a button started the download.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorArchivo(*ruta, f.errorString());
}

void TFrmEmpresasABM::DocRenombrar()
{
    const TREmpresaDocumento* d = DocumentoElegido();
    if (!d)
        return;
    // Id and name are taken out before the window opens, so nothing depends on the pointer once it
    // has closed.
    const qint64 id = d->IdEmpDocs;
    QString nombre = d->FileName;
    if (PrendeFrmLinea(kTituloNombreDocumento, nombre, true) != 1)
        return;
    RenombrarDocumentoEmpresa(id, nombre);
    RefrescarDocumentos();
}

void TFrmEmpresasABM::DocEliminar()
{
    const TREmpresaDocumento* d = DocumentoElegido();
    if (!d)
        return;
    // The permission is checked before the question, so a user without it is not asked to confirm
    // something that would then be refused.
    if (!ChkPermiso(14, true))
        return;
    // Copied before the question for the same reason as in DocRenombrar: the list may change while
    // a window is open.
    const qint64 id = d->IdEmpDocs;
    if (!MsgConfirma(TextoPreguntaEliminarDocumento(d->FileName)))
        return;
    EliminarDocumentoEmpresa(id);
    RefrescarDocumentos();
}

// ---- Side buttons ----------------------------------------------------------------------------

void TFrmEmpresasABM::Mensajes()
{
    // The button's state is tested because the method is public and can be called without a click.
    // isVisibleTo(this) asks whether the button is hidden within the dialog, and so gives the
    // right answer even while the dialog itself is not on screen.
    if (BtnMensajes->isEnabled() && BtnMensajes->isVisibleTo(this))
        PrendeFrmEmpresaMensajeABM(EmpresaLeida());
}

void TFrmEmpresasABM::Descuentos()
{
    if (BtnDescuentos->isEnabled() && BtnDescuentos->isVisibleTo(this))
        PrendeFrmEmpresaDescuentos(EmpresaLeida());
}

void TFrmEmpresasABM::Comisiones()
{
    if (BtnComisiones->isEnabled() && BtnComisiones->isVisibleTo(this))
        PrendeFrmEmpresaComisiones(EmpresaLeida());
}

void TFrmEmpresasABM::CuentaCorriente()
{
    // The company is read inside the function passed on, so the read takes place only if
    // SiDisponible runs it.
    if (BtnCtaCte->isEnabled() && BtnCtaCte->isVisibleTo(this))
        SiDisponible(BtnCtaCte->text(), [&] { ProveedorTesoreria().CuentaCorrienteEmpresa(EmpresaLeida()); });
}

void TFrmEmpresasABM::Comprobantes()
{
    // The permission is the last of the tests, so it is not asked for when the button is disabled
    // or hidden.
    if (!BtnComprobantes->isEnabled() || !BtnComprobantes->isVisibleTo(this) || !ChkPermiso(6, true))
        return;
    SiDisponible(BtnComprobantes->text(), [&] { ProveedorComprobantes().ComprobantesEmpresa(qint32(Fila.id())); });
}

void TFrmEmpresasABM::Cheques(TFiltroChequesEmpresa Filtro)
{
    if (!BtnCheques->isEnabled())
        return;
    // Today comes from the server and not from the workstation's clock, and DateOf drops the time
    // so that the range is made of whole days.
    const TDateTime hoy = DateOf(ToTDateTime(GetServerDateTime()));
    // Both ends start at today. EnCartera passes them on unchanged and asks nothing; the other two
    // filters let the user change them and stop if the window does not end with 1.
    TDateTime desde = hoy;
    TDateTime hasta = hoy;
    if (Filtro == TFiltroChequesEmpresa::XFechaRecibido) {
        if (PrendeFrmFechasDesdeHasta(QStringLiteral("Cheques Recibidos entre Fechas"), desde, hasta) != 1)
            return;
    } else if (Filtro == TFiltroChequesEmpresa::XFechaDeposito) {
        // Here the end of the range starts at SumaAnio(1, hoy) instead of today, before the user
        // sees the window.
        hasta = SumaAnio(1, hoy);
        if (PrendeFrmFechasDesdeHasta(QStringLiteral("Cheques a depositar entre Fechas"), desde, hasta) != 1)
            return;
    }
    // The dates are settled before the availability test, so the provider is called with a final
    // range.
    SiDisponible(BtnCheques->text(),
                 [&] { ProveedorTesoreria().ChequesEmpresa(EmpresaLeida(), Filtro, desde, hasta); });
}

void TFrmEmpresasABM::RiesgoFinanciero()
{
    if (BtnRiesgo->isEnabled())
        SiDisponible(BtnRiesgo->text(), [&] { ProveedorTesoreria().RiesgoFinancieroEmpresa(EmpresaLeida()); });
}

void TFrmEmpresasABM::ImprimirFicha()
{
    // The report gets just the id, so the company must be stored; the active record and its id are
    // tested as well as the button.
    if (BtnImprimirFicha->isEnabled() && Fila.activa() && Fila.id() != 0)
        PrendeFrmEmpresaRpt(qint32(Fila.id()), false);
}

} // namespace trv
