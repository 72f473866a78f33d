// Box replication: copies of boxes and templates are made under new names,
// templates and copy requests removed, in every declaration scope; each scope
// then has its single wires resolved.
#pragma once

#include "syntax/absyn.h"

namespace AbsSyn {

// Ends with no TemplateD, ReplD or SingleWireD at the top level nor among
// the local declarations of the box bodies reached from it. A copy requested
// inside the box it copies (directly or through further copies) stops with
// "<name> is replicated inside itself".
AModule expandReplicas(const AModule& m);

}  // namespace AbsSyn
