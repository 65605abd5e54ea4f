#pragma once
// Choosing one company by its code, by its name in a list or through the
// search window: what the prompt by code holds while the user chooses.
#include "core/data/DataCursor.h"
#include "entities/TEmpresas.h"

#include <QString>

namespace trv {

// Whether a company of class Clase may be chosen from the set: every class
// for an empty set or the set ['*'].
bool ClaseEmpresaPermitida(const SetOfClasesEmpresas& SoCEmp, char Clase);

// The name list of the prompt: id and name of the companies within the
// active user's filter, of the allowed classes, with a name, by name.
QString SqlNombresEmpresasCodigo(const SetOfClasesEmpresas& SoCEmp);

// "La Empresa \"<code>\" no se encuentra disponible"
QString TextoEmpresaNoDisponible(const QString& Codigo);

class TEmpresasCodigo {
public:
    TEmpresasCodigo(const SetOfClasesEmpresas& SoCEmp, const TREmpresa& E);

    // The name list (open after Abrir).
    DataCursor MyQEmp;
    // The company chosen so far (IdEmpresa 0: none).
    const TREmpresa& Emp() const { return m_emp; }
    // Whether the choice may be accepted, and the status text.
    bool AceptarHabilitado() const { return m_aceptar; }
    const QString& Estado() const { return m_estado; }
    // The code as the code edit shows it.
    const QString& Codigo() const { return m_codigo; }

    // Opens the name list; a company given at the start stands chosen and
    // the list on its row.
    void Abrir();
    // The code search: an empty code does nothing; a company of the code
    // within the user's filter and of an allowed class is chosen; otherwise
    // nothing is chosen and the status says so. True when chosen.
    bool BuscarCodigo(const QString& Codigo);
    // A company picked by id (from the list or the search window); true when
    // found and of an allowed class.
    bool ElegirId(qint32 IdEmpresa);

private:
    void Elegir(const TREmpresa& E);
    SetOfClasesEmpresas m_clases;
    TREmpresa m_emp;
    bool m_aceptar = false;
    QString m_estado;
    QString m_codigo;
};

} // namespace trv
