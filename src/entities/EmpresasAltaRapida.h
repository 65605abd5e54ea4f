#pragma once
// "Nueva Empresa": a company of a given class created with the few data
// needed to invoice it. The window (entities/ui/FrmEmpresasAltaRapida.h)
// holds the controls; this model holds the code, the edit row and the steps
// of its buttons, and tells the user through the questions it is given.
#include "core/reports/ResultadoPantalla.h"
#include "entities/TEmpresas.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace trv {

// Texts of the window.
inline const QString kAltaRapidaSinCodigo = QStringLiteral("Debe asignar un Código");
inline const QString kAltaRapidaSinNombre = QStringLiteral("Debe asignar un Nombre");
inline const QString kCUITNoValido = QStringLiteral("El Nro de C.U.I.T. no es Válido.");
inline const QString kConsumidorFinalExento = QStringLiteral("El Consumidor Final, es exento de Percepción/Retención.");
// "La Empresa "<code>" ya existe"
QString TextoEmpresaYaExiste(const QString& Codigo);
// The caption: the title when not empty, else "Ingrese Nuevo Código de "
// and the class name.
QString TituloAltaRapida(const QString& Titulo, char Clase);

// The registry of a rate panel: City of Buenos Aires (province 1) or
// Province of Buenos Aires (province 2).
enum class TPadronIB { Agip = 1, Arba = 2 };

// One choice of a look-up list: the key stored in the row and the text shown.
struct TOpcionLista {
    QVariant Clave;
    QString Texto;
    friend bool operator==(const TOpcionLista&, const TOpcionLista&) = default;
};
// The look-up lists of the window: active VAT conditions (Tipo, Nombre),
// active document types (Codigo, Descripcion), categories not deleted by
// name (Id_Categoria, Categoria), price types (Tipo, Nombre) and the
// currencies neither annulled nor deleted (Codigo as a one-letter text,
// Nombre).
QList<TOpcionLista> ListaCondicionesIVA();
QList<TOpcionLista> ListaTiposDocumento();
QList<TOpcionLista> ListaCategoriasEmpresa();
QList<TOpcionLista> ListaTiposPrecio();
QList<TOpcionLista> ListaDivisas();
// The active branch turns every text typed to upper case.
bool TodosLosCamposEnMayuscula();
// The active company is a gross-income perception or withholding agent of
// the registry's province: its rate panel shows.
bool MuestraPanelPadron(TPadronIB Padron);

// How a save ended.
enum class TGuardadoAltaRapida {
    Detenido, // a refusal was told; the window stays open
    Fallido,  // the insert did not store the company; the window closes with 2
    Guardado, // stored; the window closes with 1
};

class TAltaRapidaEmpresa {
public:
    // E: the caller's record, handed back unchanged unless a company is
    // stored. The questions tell the refusals and ask the confirmations.
    TAltaRapidaEmpresa(char Clase, const TREmpresa& E, TPreguntasPantalla Preguntas);

    char Clase() const { return m_clase; }
    // The code edit's text; upper-cased as it is set. Setting it by hand
    // ends the suggestion.
    const QString& Codigo() const { return m_codigo; }
    void SetCodigo(const QString& Codigo);
    bool SugNuevoCod() const { return m_sugerido; }
    bool CodigoAceptado() const { return m_aceptado; }
    // The last save stopped because a company holds the typed code: the
    // code entry opens again.
    bool CodigoEnUso() const { return m_codigoEnUso; }
    // The edit row of the data panel (valid once a code is accepted).
    TREmpresa Fila;
    // The company handed back: the caller's record, or the stored one.
    const TREmpresa& Emp() const { return m_emp; }

    // F10: the next free code of the class's series; false (nothing
    // changes) for a class without series.
    bool Sugerir();
    // A company (not deleted, within the user's filter) has the code; with
    // Msj the error "La Empresa "<code>" ya existe" is told.
    bool ExisteEmpresa(bool Msj);
    // Enter or the post button: an empty code or one in use is refused;
    // otherwise the edit row starts with the defaults of a new company and
    // the data panel opens (true).
    bool AceptarCodigo();
    // Leaving the document number: a CUIT or CUIL is written NN-NNNNNNNN-N;
    // false (after the information) when it is not a valid CUIT.
    bool SalirDocumento();
    // A province or locality picked from the lists.
    void ElegirProvincia(quint16 IdProvincia);
    void ElegirLocalidad(const QString& Localidad, const QString& CodPostal);

    // "&Guardar [F2]", F2, "mas datos...": the save steps.
    TGuardadoAltaRapida Guardar(bool MasDatos);

    // "Obtener datos de AFIP" with the number the user gave: the register's
    // data go into the row when the user confirms them. True when they did.
    bool ObtenerDatosAFIP(qint64 NroDocumento);
    // The number proposed to the dialog: the digits of the row's document.
    qint64 NroDocumentoPropuesto() const;

    // "Actualizar" of a rate panel: saves the company first; the registry is
    // asked only for a stored company. The outcome of the save (the window
    // closes with 1 when it stored the company) and, in Tasas, the newest
    // rates when the registry updated them (Tasas.IdEmpresa 0 otherwise).
    TGuardadoAltaRapida ActualizarPadron(TPadronIB Padron, TREmpPercRet& Tasas);

private:
    void Aviso(MsgKind k, const QString& t) const { m_preguntas.Aviso(k, t); }
    char m_clase;
    TREmpresa m_emp;
    TPreguntasPantalla m_preguntas;
    QString m_codigo;
    bool m_sugerido = false;
    bool m_aceptado = false;
    bool m_codigoEnUso = false;
};

} // namespace trv
