/*
 * Builds a price list as a banded report for preview, and prints price labels through a form. For
 * the report, Prepara loads the list, composes its SQL, lays out the bands and installs Cuerpo as
 * the body callback; Cuerpo then walks the articles, grouped by set, rubro or brand as the list
 * asks, and Linea refills one shared detail band for each article. Labels do not use the bands:
 * their routine fills numbered form variables and prints page by page. Both entry routines return
 * at once for list 0.
 */
#include "articles/ui/ListasDePrecioRpt.h"

#include "articles/ArticulosAnexos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/reports/FuentesImpresion.h"
#include "core/settings/RegistroUsuario.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/ui/ReporteVista.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/Formularios.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "printing/ui/PreguntasImpresion.h"

#include <QApplication>
#include <QImage>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// A replaceable step: the report's entry routine calls whatever is stored here, and an empty
// function skips the preview.
std::function<void(ReporteQr&, QWidget*)> PrevisualizarListaPrecios = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

namespace {

constexpr double mm = kUnidadesPorMm;
constexpr int kEtiquetasPorPaginaMax = 19;
const QColor kColorMarco(227, 227, 230);

QImage Relleno(const QColor& c)
{
    QImage i(1, 1, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// x and ancho are millimetres, while alto is already in report units, as are the later moveTop
// values. The returned reference lets callers adjust font or position; they finish with it before
// adding the next element.
ElementoQr& Texto(BandaQr* b, const QString& nombre, double x, double ancho, double alto, const QString& texto,
                  Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter)
{
    ElementoQr& e = b->Etiqueta(nombre, QRectF(x * mm, 0, ancho * mm, alto), texto, al);
    e.ajustarFuente = true;
    return e;
}

QList<TArticuloLista> LeerArticulos(const QString& sql)
{
    QList<TArticuloLista> r;
    QSqlQuery q(Conexion().MyConnection);
    // The rows are read once and in order, so the query need not cache those already passed.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        Conexion().exec(sql); // raises the server's refusal
    while (q.next())
        r << LeerArticuloLista(q.record());
    return r;
}

// The columns of a line, in millimetres from the left margin.
struct Columnas {
    // Four price columns of 16 mm start at 126 and end at 126 + 4 x 16 = 190, the full width used
    // by titles and backgrounds. The brand, when printed, takes 96 to 126.
    double codigo = 0, descripcion = 25, marca = 96, precios = 126, anchoPrecio = 16;
};

} // namespace

TFrmListasDePrecioRpt::TFrmListasDePrecioRpt() : m_conversor(ConversorDivisas()) {}

// Returns false when the list can't be read, or when a list without grouping has no articles.
// Grouped lists aren't counted beforehand, so for them true does not promise any lines.
bool TFrmListasDePrecioRpt::Prepara(qint32 IdLista, TArticulosOrdenadosX OrdX)
{
    m_ordX = OrdX;
    if (!LeerListaPrecio(IdLista, m_lista))
        return false;
    m_decimales = GetCDP();
    m_qr.titulo = QStringLiteral("Lista de Precios");
    m_qr.tamanoPagina = QPageSize(QPageSize::A4);
    m_qr.orientacion = QPageLayout::Portrait;
    PreparaQROnlyHeader(m_qr);
    // The footer with the page number and the format's messages closes
    // every page, the last one too.
    m_qr.LastPageFooter = true;
    // This SELECT has to stay open for more conditions: the count, Articulos and Cuerpo all append
    // an AND to it.
    m_sqlArtOri = SQLArticulosLista(m_lista, GetIdEntidadActiva());
    // Emptied first, because an empty text stands for no rubro condition: the count below then
    // uses AND FALSE, and Cuerpo prints nothing for an ungrouped list.
    m_whereInRubros.clear();
    CondicionRubros(m_lista.Rubros, m_whereInRubros);
    const QString orden = TextoOrdenLista(m_lista, OrdX);
    if (!orden.isEmpty())
        m_qr.titulo = orden.trimmed();
    Bandas();
    // The callback holds this object's address, so the object must stay in place and alive until
    // the report has been rendered.
    m_qr.cuerpo = [this](ImpresorQr& I) { Cuerpo(I); };
    if (!m_lista.AgrupaXConjYRubros && !m_lista.AgrupaXMarca) {
        const qint64 n = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM (") + m_sqlArtOri +
                                       (m_whereInRubros.isEmpty() ? QStringLiteral("\n  AND FALSE")
                                                                  : QStringLiteral("\n  AND ") + m_whereInRubros) +
                                       QStringLiteral(") X"));
        if (n == 0)
            return false;
    }
    return true;
}

// Creates every band once, with the list's fixed texts. The element names are the link to the
// printing code: Linea, Marcas and Cuerpo look the fields up by these names, so a name has to
// change in both places.
void TFrmListasDePrecioRpt::Bandas()
{
    const TRListaPrecio& L = m_lista;
    const Columnas c;
    // A list grouped by brand shows it in the group heading, so the column is dropped. The
    // description then widens from 96 - 25 = 71 mm to 126 - 25 = 101 mm.
    const bool marcas = L.ImprimeMarcas && !L.AgrupaXMarca;
    const double finDesc = marcas ? c.marca : c.precios;

    BandaQr* enc = m_qr.AgregarBanda(TipoBanda::EncabezadoPagina, 62);
    ElementoQr fecha;
    fecha.tipo = ElementoQr::FechaImpresion;
    fecha.texto = QStringLiteral("Fecha : ");
    fecha.rect = QRectF(0, 0, 60 * mm, 16);
    enc->Agregar(fecha);
    ElementoQr& t1 = Texto(enc, QStringLiteral("QRLblTitulo1"), 0, 190, 20, L.Titulo + TextoOrdenLista(L, m_ordX),
                           Qt::AlignHCenter | Qt::AlignVCenter);
    t1.rect.moveTop(14);
    t1.fuente = FuenteImpresion(12, true);
    ElementoQr& t2 =
        Texto(enc, QStringLiteral("QRLblTitulo2"), 0, 190, 14, Titulo2Lista(L), Qt::AlignHCenter | Qt::AlignVCenter);
    t2.rect.moveTop(32);
    auto titulo = [&](const QString& n, double x, double ancho, const QString& t, Qt::Alignment al) {
        ElementoQr& e = Texto(enc, n, x, ancho, 14, t, al);
        e.rect.moveTop(47);
        e.fuente = FuenteImpresion(8, true);
    };
    titulo(QStringLiteral("QRLblCodigo"), c.codigo, 25, QStringLiteral("Código"), Qt::AlignLeft | Qt::AlignVCenter);
    titulo(QStringLiteral("QRLblDescripcion"), c.descripcion, finDesc - c.descripcion, QStringLiteral("Descripción"),
           Qt::AlignLeft | Qt::AlignVCenter);
    if (marcas)
        titulo(QStringLiteral("QRLblMarca"), c.marca, c.precios - c.marca, QStringLiteral("Marca"),
               Qt::AlignLeft | Qt::AlignVCenter);
    // An inactive column leaves its place blank and does not shift the others: the third column (n
    // = 2) starts at 126 + 2 x 16 = 158 mm whether or not the second is active.
    for (int n = 0; n < 4; ++n)
        if (L.ColActiva(n))
            titulo(QStringLiteral("QRLblTituloCol%1").arg(n + 1), c.precios + n * c.anchoPrecio, c.anchoPrecio,
                   L.TituloCol(n), Qt::AlignRight | Qt::AlignVCenter);
    enc->marcoAbajo = true;

    // Makes a heading band with a tinted background and one text named like the argument. That
    // text stays empty until Cuerpo or Marcas sets it just before printing the band.
    auto grupo = [&](const QString& nombre) {
        BandaQr* b = m_qr.AgregarBanda(TipoBanda::Grupo, 18);
        ElementoQr fondo;
        fondo.tipo = ElementoQr::Imagen;
        fondo.nombre = nombre + QStringLiteral("Fondo");
        fondo.rect = QRectF(0, 1, 190 * mm, 16);
        fondo.imagen = Relleno(kColorMarco);
        b->Agregar(fondo);
        ElementoQr& e = Texto(b, nombre, 2, 186, 18, QString());
        e.fuente = FuenteImpresion(9, true);
        return b;
    };
    m_bConjunto = grupo(QStringLiteral("QRLblConjunto"));
    m_bRubro = grupo(QStringLiteral("QRLblRubro"));
    m_bMarca = grupo(QStringLiteral("QRLblMarcaGrupo"));

    // The configured size is held between 7 and 10, and the line is twice as high: a setting of 14
    // gives size 10 and height 20, a setting of 8 gives height 16.
    const int fuente = qBound(7, L.FuenteTamanio, 10);
    m_bDetalle = m_qr.AgregarBanda(TipoBanda::Grupo, fuente * 2.0);
    ElementoQr marco;
    marco.tipo = ElementoQr::Imagen;
    marco.nombre = QStringLiteral("QRShpMarco");
    marco.rect = QRectF(0, 0, 190 * mm, fuente * 2.0);
    marco.imagen = Relleno(kColorMarco);
    // Hidden at first; Linea decides for each line whether it shows.
    marco.visible = false;
    m_bDetalle->Agregar(marco);
    const double alto = fuente * 2.0;
    Texto(m_bDetalle, QStringLiteral("QRDBCodigo"), c.codigo, 25, alto, QString()).fuente = FuenteImpresion(fuente);
    Texto(m_bDetalle, QStringLiteral("QRDBDescripcion"), c.descripcion, finDesc - c.descripcion, alto, QString())
        .fuente = FuenteImpresion(fuente);
    if (marcas)
        Texto(m_bDetalle, QStringLiteral("QRLblMarcaArt"), c.marca, c.precios - c.marca, alto, QString()).fuente =
            FuenteImpresion(fuente);
    // All four price fields are created and the inactive ones hidden, so that Linea can fill
    // QRLblPrecio1 to QRLblPrecio4 without asking which are active.
    for (int n = 0; n < 4; ++n) {
        ElementoQr& e = Texto(m_bDetalle, QStringLiteral("QRLblPrecio%1").arg(n + 1), c.precios + n * c.anchoPrecio,
                              c.anchoPrecio, alto, QString(), Qt::AlignRight | Qt::AlignVCenter);
        e.fuente = FuenteImpresion(fuente);
        e.visible = L.ColActiva(n);
    }

    BandaQr* pie = m_qr.AgregarBanda(TipoBanda::PiePagina, 34);
    pie->marcoArriba = true;
    Texto(pie, QStringLiteral("QRLblMensaje1"), 0, 150, 14, L.MensajeInf1);
    ElementoQr& m2 = Texto(pie, QStringLiteral("QRLblMensaje2"), 0, 150, 14, L.MensajeInf2);
    m2.rect.moveTop(16);
    ElementoQr pag;
    pag.tipo = ElementoQr::NumeroPagina;
    pag.texto = QStringLiteral("Página ");
    pag.rect = QRectF(150 * mm, 0, 40 * mm, 14);
    pag.alineacion = Qt::AlignRight | Qt::AlignVCenter;
    pie->Agregar(pag);
}

// Reads the whole result into a list, so that callers can see an empty group before they print its
// heading. Condicion follows an AND and therefore must not be empty.
QList<TArticuloLista> TFrmListasDePrecioRpt::Articulos(const QString& Condicion)
{
    ++m_consultas;
    return LeerArticulos(m_sqlArtOri + QStringLiteral("\n  AND ") + Condicion + QLatin1Char('\n') +
                         OrdenArticulosLista(m_ordX));
}

// The detail band is shared by all lines, so whatever varies has to be set on each call; bold type
// or the frame would otherwise carry over from the article before.
void TFrmListasDePrecioRpt::Linea(ImpresorQr& I, const TArticuloLista& A)
{
    const TRListaPrecio& L = m_lista;
    const TPreciosLista p = PreciosDeLista(L, A, m_conversor);
    // With SoloOfertas set the emphasis is dropped, since it would no longer tell one article from
    // another.
    const bool oferta = A.EsOferta && L.EnfatizaOfertas && !L.SoloOfertas;
    m_bDetalle->SetTexto(QStringLiteral("QRDBCodigo"), L.CodigoExtenso ? A.CodigoExtenso : A.Codigo);
    m_bDetalle->SetTexto(QStringLiteral("QRDBDescripcion"),
                         A.Descripcion + (oferta ? QStringLiteral("*** OFERTA ***") : QString()));
    m_bDetalle->SetTexto(QStringLiteral("QRLblMarcaArt"), A.Marca);
    for (int n = 0; n < 4; ++n)
        m_bDetalle->SetTexto(QStringLiteral("QRLblPrecio%1").arg(n + 1), TextoPrecioColumna(L, p, n, m_decimales));
    for (ElementoQr& e : m_bDetalle->elementos)
        e.fuente.setBold(oferta);
    // m_registro starts at 0 and runs through the whole report without restarting at a group, so
    // the background falls on the first, third and fifth lines printed, and so on.
    if (ElementoQr* marco = m_bDetalle->Elemento(QStringLiteral("QRShpMarco")))
        marco->visible = L.EncuadraDetalle && (m_registro % 2 == 0);
    ++m_registro;
    I.Imprimir(*m_bDetalle);
}

// Prints a heading and its articles for each brand, over the whole list when CondicionRubro is
// empty, or within one rubro. The brand query checks only entity, state and rubro, so a brand may
// have no article that meets the list's own conditions; the empty check below skips it.
void TFrmListasDePrecioRpt::Marcas(ImpresorQr& I, const QString& CondicionRubro)
{
    ++m_consultas;
    // NULLIF turns id 0 into NULL, so that DISTINCT sees both as one id. Articles whose id finds
    // no brand row are named '- Sin Marca -', and ORDER BY 2 sorts by that name.
    QString sql = QStringLiteral("SELECT DISTINCT NULLIF(A.Id_Marca, 0) AS Id_Marca, IFNULL(M.Marca, '- Sin Marca -') "
                                 "AS Marca FROM Articulos A LEFT JOIN Articulos_Marcas M ON (M.Id_Marca = A.Id_Marca) "
                                 "WHERE (A.Id_Entidad = ") +
                  N(GetIdEntidadActiva()) + QStringLiteral(") AND NOT (A.Estado = 22)");
    if (!CondicionRubro.isEmpty())
        sql += QStringLiteral(" AND ") + CondicionRubro;
    sql += QStringLiteral(" ORDER BY 2;");
    // The brands are copied out first, because the loop below runs a further query for each of
    // them.
    QList<QPair<qint64, QString>> marcas;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        marcas << qMakePair(f.i64("Id_Marca"), f.s("Marca"));
    }
    for (const auto& m : marcas) {
        // Matches the folding in the brand query: IFNULL catches both NULL and 0, whereas a plain
        // comparison with 0 would miss the NULL rows.
        QString cond = m.first == 0 ? QStringLiteral("(IFNULL(A.Id_Marca, 0) = 0)")
                                    : QStringLiteral("(A.Id_Marca = ") + N(m.first) + QLatin1Char(')');
        if (!CondicionRubro.isEmpty())
            cond += QStringLiteral(" AND ") + CondicionRubro;
        const QList<TArticuloLista> arts = Articulos(cond);
        if (arts.isEmpty())
            continue;
        m_bMarca->SetTexto(QStringLiteral("QRLblMarcaGrupo"), m.second);
        I.Imprimir(*m_bMarca);
        for (const TArticuloLista& a : arts)
            Linea(I, a);
    }
}

void TFrmListasDePrecioRpt::Cuerpo(ImpresorQr& I)
{
    // Reset here and not in Prepara, so that rendering the same report again starts with the same
    // alternation of backgrounds.
    m_registro = 0;
    m_consultas = 0;
    const TRListaPrecio& L = m_lista;
    if (!L.AgrupaXConjYRubros) {
        if (L.AgrupaXMarca) {
            Marcas(I, QString());
            return;
        }
        if (m_whereInRubros.isEmpty())
            return;
        // Without grouping there is no heading that depends on the result, so the lines are
        // printed straight from the open query instead of being collected first.
        QSqlQuery q(Conexion().MyConnection);
        q.setForwardOnly(true);
        const QString sql = m_sqlArtOri + QStringLiteral("\n  AND ") + m_whereInRubros + QLatin1Char('\n') +
                            OrdenArticulosLista(m_ordX);
        if (!q.exec(sql))
            Conexion().exec(sql);
        while (q.next())
            Linea(I, LeerArticuloLista(q.record()));
        return;
    }
    QString sqlConj = QStringLiteral("SELECT Id_Conjunto, CodConjunto, Nombre, ConjuntoRubros FROM Articulos_Conjuntos "
                                     "WHERE (Id_Entidad = ") +
                      N(GetIdEntidadActiva()) + QStringLiteral(") AND NOT (Estado = 22) AND (CodConjunto <> '0')");
    // Narrows to one set only when the list names one and its code is not 0; otherwise all the
    // sets selected above are walked.
    if (L.IdConjunto != 0 && GetCodConjuntoArt(L.IdConjunto) != 0)
        sqlConj += QStringLiteral(" AND (Id_Conjunto = ") + N(L.IdConjunto) + QLatin1Char(')');
    sqlConj += QStringLiteral(" ORDER BY CompletarCodigo(CodConjunto);");
    struct Conjunto {
        QString codigo, nombre, rubros;
    };
    QList<Conjunto> conjuntos;
    {
        // The block ends this query before the loops below run their own; the rows needed have
        // been copied by then.
        QSqlQuery q = Conexion().query(sqlConj);
        while (q.next()) {
            const Fila f(q.record());
            conjuntos << Conjunto{f.s("CodConjunto"), f.s("Nombre"), f.s("ConjuntoRubros")};
        }
    }
    for (const Conjunto& c : conjuntos) {
        QString condConj;
        // Only the returned flag matters here: a set whose rubros give no condition is skipped
        // before its IN list is built.
        if (!CondicionRubros(c.rubros, condConj))
            continue;
        ++m_consultas;
        QList<QPair<QString, QString>> rubros;
        {
            // The code is compared and sorted as a number, so rubro 10 comes after 9; as text it
            // would come before 2.
            QSqlQuery q = Conexion().query(
                QStringLiteral("SELECT CodRubro, Nombre FROM Articulos_Rubros WHERE CAST(CodRubro AS SIGNED) IN (") +
                DescomponerSet2048Str(c.rubros) + QStringLiteral(") ORDER BY CAST(CodRubro AS SIGNED);"));
            while (q.next()) {
                const Fila f(q.record());
                rubros << qMakePair(f.s("CodRubro"), f.s("Nombre"));
            }
        }
        bool conjuntoImpreso = false;
        for (const auto& r : rubros) {
            const QString condRubro = QStringLiteral("(A.Rubro = ") + N(r.first.toLongLong()) + QLatin1Char(')');
            QList<TArticuloLista> arts;
            // Without brand grouping the articles are read before any heading, so an empty rubro
            // leaves no trace and the set's heading waits for the first rubro that has articles.
            // With brand grouping Marcas reads them itself.
            if (!L.AgrupaXMarca) {
                arts = Articulos(condRubro);
                if (arts.isEmpty())
                    continue;
            }
            if (!conjuntoImpreso) {
                m_bConjunto->SetTexto(QStringLiteral("QRLblConjunto"), c.codigo + QStringLiteral(" - ") + c.nombre);
                I.Imprimir(*m_bConjunto);
                conjuntoImpreso = true;
            }
            m_bRubro->SetTexto(QStringLiteral("QRLblRubro"), r.first + QStringLiteral(" - ") + r.second);
            I.Imprimir(*m_bRubro);
            if (L.AgrupaXMarca)
                Marcas(I, condRubro);
            else
                for (const TArticuloLista& a : arts)
                    Linea(I, a);
        }
    }
}

void PrendeFrmListasDePrecioRpt(qint32 IdListaPrecio, TArticulosOrdenadosX OrdX)
{
    if (IdListaPrecio == 0)
        return;
    RunGuarded([&] {
        TFrmListasDePrecioRpt f;
        if (!f.Prepara(IdListaPrecio, OrdX)) {
            // The id tells the two failures of Prepara apart: the user hears of an empty result
            // only when a list was actually loaded.
            if (f.Lista().IdListaPrecio != 0)
                MsgQuerySinResultado(0);
            return;
        }
        if (PrevisualizarListaPrecios)
            PrevisualizarListaPrecios(f.Reporte(), QApplication::activeWindow());
        // Comes last, so an exception during the preview leaves the list unmarked.
        MarcarImpresionLista(IdListaPrecio);
    });
}

int PrendeFrmListasDePrecioEtiquetas(qint32 IdListaPrecio, TArticulosOrdenadosX OrdX, qint32 IdComprobanteEtiquetas)
{
    if (IdListaPrecio == 0)
        return 0;
    // Declared outside the guarded call, whose early returns leave it at 0; it grows by one after
    // each page handed to the form printer.
    int paginas = 0;
    RunGuarded([&] {
        if (IdComprobanteEtiquetas != 0)
            LlenarArtsTmpDeComprobante(IdComprobanteEtiquetas);
        TRListaPrecio L;
        if (!LeerListaPrecio(IdListaPrecio, L) || L.TipoLista != kTipoListaEtiquetas)
            return;
        const TPreguntasImpresion P = PreguntasImpresionAlUsuario();
        if (!DeterminarTipoFormEtiqueta(L.NroEtiFomrsIni, P))
            return;
        // Declared only once the form has been determined: TerminarImpresion then runs on every
        // later exit, the empty result included, but not for the returns above.
        struct Fin {
            ~Fin() { TerminarImpresion(); }
        } fin;
        QString sql;
        // Labels for a comprobante take its articles and leave the list's rubros aside. Otherwise
        // the list's SELECT is narrowed by them, with FALSE as the condition when there are none,
        // which keeps the SQL valid and returns no rows.
        if (IdComprobanteEtiquetas != 0) {
            sql = SQLArticulosEtiquetasComprobante() + QLatin1Char('\n') + OrdenArticulosLista(OrdX);
        } else {
            QString cond;
            if (!CondicionRubros(L.Rubros, cond))
                cond = QStringLiteral("FALSE");
            sql = SQLArticulosLista(L, GetIdEntidadActiva()) + QStringLiteral("\n  AND ") + cond + QLatin1Char('\n') +
                  OrdenArticulosLista(OrdX);
        }
        const QList<TArticuloLista> arts = LeerArticulos(sql);
        // A list with grouping passes an empty result without a message; the page loop then does
        // not run and the routine returns 0.
        if (arts.isEmpty() && !L.AgrupaXConjYRubros && !L.AgrupaXMarca) {
            MsgQuerySinResultado(0);
            return;
        }
        // The label variables run from _1 to _19: a form of more lines holds 19.
        const int renglones =
            FormularioEnCurso().CantRenglones ? FormularioEnCurso().CantRenglones : RegistroFormulario.Renglones;
        // A form of 24 lines is cut to 19, and a count of 0 is raised to 1, without which the page
        // loop would never advance.
        const int porPagina = qBound(1, renglones, kEtiquetasPorPaginaMax);
        // Without a configured limit, texts are cut at 255 characters; the same limit serves
        // description and brand.
        const int ancho =
            RegistroFormulario.LargoMaxDescripcionCpto > 0 ? RegistroFormulario.LargoMaxDescripcionCpto : 255;
        const TConversorDivisa conv = ConversorDivisas();
        const quint8 impresora = VXWinReg ? VXWinReg->WRegGetPrinterIndex(1) : 0;
        const QString archivo = FormularioEnCurso().NomArch;
        ResetVarFormulario();
        int i = 0;
        // i runs through all the articles while n restarts at 1 on each page: 45 articles on a
        // form of 19 lines give pages of 19, 19 and 7.
        for (int p = 1; i < arts.size(); ++p) {
            for (int n = 1; n <= porPagina && i < arts.size(); ++n, ++i) {
                const TArticuloLista& a = arts.at(i);
                const TPreciosLista pr = PreciosDeEtiqueta(L, a, conv);
                const QString s = QString::number(n);
                SetVarFormulario(QStringLiteral("EtiArtCodigoArticulo_") + s, 0, a.Codigo, 2);
                SetVarFormulario(QStringLiteral("EtiArtCodBarrasArticulo_") + s, 0, a.CodigoExtenso, 2);
                SetVarFormulario(QStringLiteral("EtiArtDescripcion_") + s, 0, a.Descripcion.left(ancho), 2);
                // The price number comes before the underscore and the label number after it:
                // price 3 of label 5 goes to EtiArtPrecioVenta3_5. Prices are rounded to two
                // decimals here, not to the setting the report uses.
                for (int k = 1; k <= 6; ++k)
                    SetVarFormulario(QStringLiteral("EtiArtPrecioVenta%1_").arg(k) + s, 0,
                                     pr[size_t(k)].redondeado(2).real(), 2);
                SetVarFormulario(QStringLiteral("EtiArtMarcaArticulo_") + s, 0, a.Marca.left(ancho), 2);
            }
            const TResultadoPantalla r = ImprimeFormulario(L.Titulo + QStringLiteral("_Pag") + QString::number(p),
                                                           archivo, QString(), false, false, false, 1, impresora);
            for (const TMensajePantalla& m : r.Mensajes)
                P.Aviso(m.Tipo, m.Texto);
            ++paginas;
            // Cleared after each page, or a shorter last page would repeat labels of the page
            // before it.
            ResetVarFormulario();
        }
    });
    return paginas;
}

} // namespace trv
