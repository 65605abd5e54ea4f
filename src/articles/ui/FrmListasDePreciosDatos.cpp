#include "articles/ui/FrmListasDePreciosDatos.h"

#include "articles/ArticulosAnexos.h"
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Fechas.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace trv {

namespace {

template <class W>
W* Nombrado(W* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

QCheckBox* Caja(QWidget* p, const char* nombre, const QString& texto)
{
    return Nombrado(new QCheckBox(texto, p), nombre);
}

void Elegir(QComboBox* c, const QVariant& v)
{
    const int i = c->findData(v);
    c->setCurrentIndex(i);
}

} // namespace

TFrmListasDePreciosDatos::TFrmListasDePreciosDatos(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmListasDePreciosDatos"));
    setWindowTitle(QStringLiteral("Listas De Precios Datos"));
    auto* form = new QFormLayout;
    CmbTipoLista = Nombrado(new QComboBox(this), "CmbTipoLista");
    for (const auto& t : TiposDeLista())
        CmbTipoLista->addItem(t.second, int(t.first));
    form->addRow(QStringLiteral("Tipo de Lista"), CmbTipoLista);
    EdtTitulo = Nombrado(new QLineEdit(this), "EdtTitulo");
    EdtTitulo->setMaxLength(50);
    form->addRow(QStringLiteral("Titulo"), EdtTitulo);
    CmbConjunto = Nombrado(new QComboBox(this), "CmbConjunto");
    form->addRow(QStringLiteral("Conjunto a Incluir"), CmbConjunto);
    EdtRubros = Nombrado(new QLineEdit(this), "EdtRubros");
    EdtRubros->setMaxLength(255);
    form->addRow(QStringLiteral("Rubros a Incluir"), EdtRubros);
    auto* marca = new QHBoxLayout;
    CmbMarca = Nombrado(new QComboBox(this), "CmbMarca");
    BtnLimpiarMarca = Nombrado(new QToolButton(this), "BtnLimpiarMarca");
    BtnLimpiarMarca->setText(QStringLiteral("X"));
    BtnLimpiarMarca->setToolTip(QStringLiteral("Cancelar"));
    ChkImprimeMarcas = Caja(this, "ChkImprimeMarcas", QStringLiteral("Incluye columna de Marcas"));
    marca->addWidget(CmbMarca, 1);
    marca->addWidget(BtnLimpiarMarca);
    marca->addWidget(ChkImprimeMarcas);
    form->addRow(QStringLiteral("Filtra por Marca"), marca);
    cuerpo()->addLayout(form);

    auto* cols = new QGroupBox(QStringLiteral("Columnas de Precios"), this);
    auto* g = new QGridLayout(cols);
    QList<TOpcionListaPrecios> precios;
    RunGuarded([&] { precios = PreciosListas(); });
    for (int n = 0; n < 4; ++n) {
        CmbPrecio[n] = new QComboBox(cols);
        CmbPrecio[n]->setObjectName(QStringLiteral("CmbPrecio%1").arg(n + 1));
        CmbPrecio[n]->addItem(QString(), QString());
        for (const TOpcionListaPrecios& o : precios)
            CmbPrecio[n]->addItem(o.Texto, o.Valor);
        EdtTituloCol[n] = new QLineEdit(cols);
        EdtTituloCol[n]->setObjectName(QStringLiteral("EdtTituloCol%1").arg(n + 1));
        EdtTituloCol[n]->setMaxLength(20);
        ChkActiva[n] = new QCheckBox(QStringLiteral("Activa"), cols);
        ChkActiva[n]->setObjectName(QStringLiteral("ChkActiva%1").arg(n + 1));
        g->addWidget(CmbPrecio[n], n, 0);
        g->addWidget(new QLabel(QStringLiteral("Titulo"), cols), n, 1);
        g->addWidget(EdtTituloCol[n], n, 2);
        g->addWidget(ChkActiva[n], n, 3);
        connect(CmbPrecio[n], qOverload<int>(&QComboBox::activated), this, [this, n] { PrecioElegido(n); });
    }
    cuerpo()->addWidget(cols);

    auto* opc = new QGridLayout;
    SpnRecargo = Nombrado(new QDoubleSpinBox(this), "SpnRecargo");
    SpnRecargo->setRange(-100, 10000);
    SpnRecargo->setDecimals(2);
    opc->addWidget(new QLabel(QStringLiteral("Recargo En Lista %"), this), 0, 0);
    opc->addWidget(SpnRecargo, 0, 1);
    ChkConIva = Caja(this, "ChkConIva", QStringLiteral("Precios Incluyen I.V.A."));
    ChkConImpuestos = Caja(this, "ChkConImpuestos", QStringLiteral("Precios Incluyen Impuestos"));
    opc->addWidget(ChkConIva, 1, 0);
    opc->addWidget(ChkConImpuestos, 1, 1);
    SpnDigitos = Nombrado(new QSpinBox(this), "SpnDigitos");
    SpnDigitos->setRange(0, 9);
    opc->addWidget(new QLabel(QStringLiteral("Digitos Significativos"), this), 2, 0);
    opc->addWidget(SpnDigitos, 2, 1);
    CmbDivisa = Nombrado(new QComboBox(this), "CmbDivisa");
    QList<TOpcionListaPrecios> divisas;
    RunGuarded([&] { divisas = DivisasListas(); });
    for (const TOpcionListaPrecios& o : divisas)
        CmbDivisa->addItem(o.Texto, o.Valor);
    opc->addWidget(new QLabel(QStringLiteral("Divisa del Listado :"), this), 3, 0);
    opc->addWidget(CmbDivisa, 3, 1);
    EdtMensaje1 = Nombrado(new QLineEdit(this), "EdtMensaje1");
    EdtMensaje2 = Nombrado(new QLineEdit(this), "EdtMensaje2");
    EdtMensaje1->setMaxLength(50);
    EdtMensaje2->setMaxLength(50);
    opc->addWidget(new QLabel(QStringLiteral("Mensaje Inferior 1"), this), 4, 0);
    opc->addWidget(EdtMensaje1, 4, 1);
    opc->addWidget(new QLabel(QStringLiteral("Mensaje Inferior 2"), this), 5, 0);
    opc->addWidget(EdtMensaje2, 5, 1);
    CmbFuente = Nombrado(new QComboBox(this), "CmbFuente");
    for (int f = 7; f <= 10; ++f)
        CmbFuente->addItem(QString::number(f), f);
    opc->addWidget(new QLabel(QStringLiteral("Fuente :"), this), 6, 0);
    opc->addWidget(CmbFuente, 6, 1);
    ChkIncluyeTitulos = Caja(this, "ChkIncluyeTitulos", QStringLiteral("Incluye Títulos"));
    ChkCodigoExtenso = Caja(this, "ChkCodigoExtenso", QStringLiteral("Reemplazar Cod x Código Extenso"));
    ChkEncuadra = Caja(this, "ChkEncuadra", QStringLiteral("Encuadra Detalle"));
    ChkAgrupaConj = Caja(this, "ChkAgrupaConj", QStringLiteral("Agrupar por Conjuntos y Rubros"));
    ChkAgrupaMarca = Caja(this, "ChkAgrupaMarca", QStringLiteral("Agrupar por Marcas"));
    ChkSoloOfertas = Caja(this, "ChkSoloOfertas", QStringLiteral("Imprime solo Articulos en Oferta"));
    ChkEnfatiza = Caja(this, "ChkEnfatiza", QStringLiteral("Enfatiza Articulos en Oferta"));
    ChkPrecioCero = Caja(this, "ChkPrecioCero", QStringLiteral("Imprimir Articulos sin Precios"));
    ChkSoloStock = Caja(this, "ChkSoloStock", QStringLiteral("Solo Productos con Stock"));
    int fila = 0;
    for (QCheckBox* c : {ChkIncluyeTitulos, ChkCodigoExtenso, ChkEncuadra, ChkAgrupaConj, ChkAgrupaMarca,
                         ChkSoloOfertas, ChkEnfatiza, ChkPrecioCero, ChkSoloStock})
        opc->addWidget(c, fila++, 2);
    auto* desde = new QHBoxLayout;
    EdtDesde = Nombrado(new QLineEdit(this), "EdtDesde");
    EdtDesde->setReadOnly(true);
    BtnFecha = Nombrado(new QToolButton(this), "BtnFecha");
    BtnFecha->setText(QStringLiteral("..."));
    BtnLimpiarFecha = Nombrado(new QToolButton(this), "BtnLimpiarFecha");
    BtnLimpiarFecha->setText(QStringLiteral("X"));
    desde->addWidget(new QLabel(QStringLiteral("Solo Con Precios Modificados Desde :"), this));
    desde->addWidget(EdtDesde);
    desde->addWidget(BtnFecha);
    desde->addWidget(BtnLimpiarFecha);
    opc->addLayout(desde, 7, 0, 1, 2);
    LblNroEti = Nombrado(new QLabel(QStringLiteral("Nro. Formato Etiqueta :"), this), "LblNroEti");
    SpnNroEti = Nombrado(new QSpinBox(this), "SpnNroEti");
    SpnNroEti->setRange(0, 255);
    opc->addWidget(LblNroEti, 8, 0);
    opc->addWidget(SpnNroEti, 8, 1);
    cuerpo()->addLayout(opc);

    connect(ChkAgrupaConj, &QCheckBox::toggled, this, [this] { Reglas(); });
    connect(ChkAgrupaMarca, &QCheckBox::clicked, this, [this] { Reglas(); });
    connect(CmbTipoLista, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Reglas(); });
    connect(CmbConjunto, qOverload<int>(&QComboBox::activated), this, [this] { ConjuntoElegido(); });
    connect(EdtRubros, &QLineEdit::editingFinished, this, [this] { SaleRubros(); });
    connect(BtnFecha, &QToolButton::clicked, this, &TFrmListasDePreciosDatos::ElegirFecha);
    connect(BtnLimpiarFecha, &QToolButton::clicked, this, &TFrmListasDePreciosDatos::LimpiarFecha);
    connect(BtnLimpiarMarca, &QToolButton::clicked, this, &TFrmListasDePreciosDatos::LimpiarMarca);
}

bool TFrmListasDePreciosDatos::Preparar(bool ModoInsert, qint32 Id)
{
    bool ok = false;
    RunGuarded([&] {
        m_conjuntos = ConjuntosListas(GetIdEntidadActiva());
        CmbConjunto->clear();
        for (const TOpcionListaPrecios& o : m_conjuntos)
            CmbConjunto->addItem(o.Texto, o.Valor.toInt());
        CmbMarca->clear();
        CmbMarca->addItem(QString(), 0);
        for (const TOpcionListaPrecios& o : MarcasListas())
            CmbMarca->addItem(o.Texto, o.Valor.toLongLong());
        if (ModoInsert) {
            m_lista = NuevaListaPrecio(GetIdEntidadActiva(), GetIdSucursalActiva(),
                                       GetIdConjuntoArtCodCero(GetIdEntidadActiva()));
            ok = true;
        } else {
            ok = LeerListaPrecio(Id, m_lista);
        }
    });
    if (!ok)
        return false;
    setWindowTitle(ModoInsert ? QStringLiteral("Nueva Lista de Precios") : m_lista.Titulo);
    Mostrar();
    return true;
}

void TFrmListasDePreciosDatos::Mostrar()
{
    const TRListaPrecio& L = m_lista;
    Elegir(CmbTipoLista, int(L.TipoLista));
    EdtTitulo->setText(L.Titulo);
    Elegir(CmbConjunto, L.IdConjunto);
    EdtRubros->setText(L.Rubros);
    Elegir(CmbMarca, L.IdMarca);
    ChkIncluyeTitulos->setChecked(L.IncluyeTitulos);
    for (int n = 0; n < 4; ++n) {
        const int i = CmbPrecio[n]->findData(L.PrecioCol(n), Qt::UserRole, Qt::MatchFixedString);
        if (i < 0 && !L.PrecioCol(n).isEmpty())
            CmbPrecio[n]->addItem(L.PrecioCol(n), L.PrecioCol(n));
        CmbPrecio[n]->setCurrentIndex(
            qMax(0, CmbPrecio[n]->findData(L.PrecioCol(n), Qt::UserRole, Qt::MatchFixedString)));
        EdtTituloCol[n]->setText(L.TituloCol(n));
        ChkActiva[n]->setChecked(L.ColActiva(n));
    }
    SpnRecargo->setValue(L.RecargoLista);
    ChkConIva->setChecked(L.PreciosConIva);
    ChkConImpuestos->setChecked(L.PreciosConImpuestos);
    SpnDigitos->setValue(L.DigitosSig);
    Elegir(CmbDivisa, QString(QLatin1Char(L.DivisaListado ? L.DivisaListado : 'P')));
    EdtMensaje1->setText(L.MensajeInf1);
    EdtMensaje2->setText(L.MensajeInf2);
    Elegir(CmbFuente, qBound(7, L.FuenteTamanio, 10));
    ChkCodigoExtenso->setChecked(L.CodigoExtenso);
    ChkEncuadra->setChecked(L.EncuadraDetalle);
    ChkAgrupaConj->setChecked(L.AgrupaXConjYRubros);
    ChkAgrupaMarca->setChecked(L.AgrupaXMarca);
    ChkSoloOfertas->setChecked(L.SoloOfertas);
    ChkEnfatiza->setChecked(L.EnfatizaOfertas);
    ChkImprimeMarcas->setChecked(L.ImprimeMarcas);
    ChkPrecioCero->setChecked(L.ImprimeArtsConPrecioCero);
    m_desde = L.SoloConPreciosModifDesde;
    SpnNroEti->setValue(L.NroEtiFomrsIni);
    ChkSoloStock->setChecked(L.SoloProductosConStock);
    Reglas();
}

TRListaPrecio TFrmListasDePreciosDatos::Registro() const
{
    TRListaPrecio L = m_lista;
    L.TipoLista = quint8(CmbTipoLista->currentData().toInt());
    L.Titulo = EdtTitulo->text();
    L.IdConjunto = CmbConjunto->currentData().toInt();
    L.Rubros = EdtRubros->text().trimmed();
    L.IdMarca = CmbMarca->currentData().toLongLong();
    L.IncluyeTitulos = ChkIncluyeTitulos->isChecked();
    QString* precio[4] = {&L.Preciocol1EqEnArticulos, &L.Preciocol2EqEnArticulos, &L.Preciocol3EqEnArticulos,
                          &L.Preciocol4EqEnArticulos};
    QString* titulo[4] = {&L.TituloCol1, &L.TituloCol2, &L.TituloCol3, &L.TituloCol4};
    bool* activa[4] = {&L.Col1Activa, &L.Col2Activa, &L.Col3Activa, &L.Col4Activa};
    for (int n = 0; n < 4; ++n) {
        *precio[n] = CmbPrecio[n]->currentData().toString();
        *titulo[n] = EdtTituloCol[n]->text();
        *activa[n] = ChkActiva[n]->isChecked();
    }
    L.RecargoLista = SpnRecargo->value();
    L.PreciosConIva = ChkConIva->isChecked();
    L.PreciosConImpuestos = ChkConImpuestos->isChecked();
    L.DigitosSig = SpnDigitos->value();
    const QString divisa = CmbDivisa->currentData().toString();
    L.DivisaListado = divisa.isEmpty() ? 'P' : divisa.at(0).toLatin1();
    L.MensajeInf1 = EdtMensaje1->text();
    L.MensajeInf2 = EdtMensaje2->text();
    L.FuenteTamanio = CmbFuente->currentData().toInt();
    L.CodigoExtenso = ChkCodigoExtenso->isChecked();
    L.EncuadraDetalle = ChkEncuadra->isChecked();
    L.AgrupaXConjYRubros = ChkAgrupaConj->isChecked();
    L.AgrupaXMarca = ChkAgrupaMarca->isChecked();
    L.SoloOfertas = ChkSoloOfertas->isChecked();
    L.EnfatizaOfertas = ChkEnfatiza->isChecked();
    L.ImprimeMarcas = ChkImprimeMarcas->isChecked();
    L.ImprimeArtsConPrecioCero = ChkPrecioCero->isChecked();
    L.SoloConPreciosModifDesde = m_desde;
    L.NroEtiFomrsIni = quint8(SpnNroEti->value());
    L.SoloProductosConStock = ChkSoloStock->isChecked();
    return L;
}

void TFrmListasDePreciosDatos::Reglas()
{
    CmbConjunto->setEnabled(!ChkAgrupaConj->isChecked());
    const int i = CmbConjunto->currentIndex();
    const QString codigo = i >= 0 && i < m_conjuntos.size() ? m_conjuntos.at(i).Extra.section(QLatin1Char('|'), 0, 0)
                                                            : QStringLiteral("0");
    EdtRubros->setEnabled(codigo.trimmed().toInt() == 0);
    const bool porMarca = ChkAgrupaMarca->isChecked();
    CmbMarca->setEnabled(!porMarca);
    BtnLimpiarMarca->setEnabled(!porMarca);
    ChkImprimeMarcas->setEnabled(!porMarca);
    EdtDesde->setText(m_desde.isValid() ? m_desde.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    const bool etiquetas = CmbTipoLista->currentData().toInt() == kTipoListaEtiquetas;
    LblNroEti->setVisible(etiquetas);
    SpnNroEti->setVisible(etiquetas);
}

void TFrmListasDePreciosDatos::ConjuntoElegido()
{
    const int i = CmbConjunto->currentIndex();
    if (i < 0 || i >= m_conjuntos.size())
        return;
    const QString codigo = m_conjuntos.at(i).Extra.section(QLatin1Char('|'), 0, 0);
    if (codigo.trimmed().toInt() != 0)
        EdtRubros->setText(m_conjuntos.at(i).Extra.section(QLatin1Char('|'), 1));
    Reglas();
}

bool TFrmListasDePreciosDatos::SaleRubros()
{
    if (RubrosListaValidos(EdtRubros->text()))
        return true;
    MsjError(kErrRubrosLista);
    EdtRubros->setFocus();
    return false;
}

void TFrmListasDePreciosDatos::PrecioElegido(int n)
{
    if (n < 0 || n > 3)
        return;
    EdtTituloCol[n]->setText(CmbPrecio[n]->currentText().left(20));
}

void TFrmListasDePreciosDatos::ElegirFecha()
{
    TDateTime f = m_desde.isValid() ? ToTDateTime(m_desde) : Date();
    if (PrendeFrmDlgFecha(QStringLiteral("Fecha desde"), f) != 1)
        return;
    m_desde = ToQDate(f);
    Reglas();
}

void TFrmListasDePreciosDatos::LimpiarFecha()
{
    m_desde = QDate();
    Reglas();
}

void TFrmListasDePreciosDatos::LimpiarMarca()
{
    CmbMarca->setCurrentIndex(0);
    m_lista.IdMarca = 0;
    if (m_lista.IdListaPrecio != 0)
        RunGuarded([&] {
            TRListaPrecio guardada;
            if (LeerListaPrecio(m_lista.IdListaPrecio, guardada)) {
                guardada.IdMarca = 0;
                GuardarListaPrecio(guardada);
            }
        });
}

bool TFrmListasDePreciosDatos::Aceptable()
{
    if (!SaleRubros())
        return false;
    TRListaPrecio L = Registro();
    if (!RunGuarded([&] { GuardarListaPrecio(L); }))
        return false;
    m_lista = L;
    return true;
}

quint8 PrendeFrmListasDePreciosDatos(bool ModoInsert, qint32& IdListaPrecio)
{
    const ConEnterMueveFoco conEnter;
    return PrendeModal<TFrmListasDePreciosDatos>(
        nullptr, [&](TFrmListasDePreciosDatos& f) { return f.Preparar(ModoInsert, IdListaPrecio); },
        [&](TFrmListasDePreciosDatos& f, int r) {
            if (r != mrOk)
                return quint8(2);
            IdListaPrecio = f.IdGuardado();
            return quint8(1);
        });
}

} // namespace trv
