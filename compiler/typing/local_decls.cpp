#include "typing/local_decls.h"

#include "syntax/fatal.h"

namespace Typing {

// The local-definition checker is not built yet: a let stops the type check.
AbsSyn::Decls tcLocalDecls(TcM&, const AbsSyn::Decls&) {
  orvo::fatal("PANIC: tcLocalDecls: local definitions are not type-checked yet");
}

}  // namespace Typing
