#pragma once
// The look-ups of an argument list by a plain scan from the front, as the
// theory's invariants are stated: the position of the first argument whose
// name equals a name exactly, or -1. The theory itself finds names through
// an index (TTheory::ArgOfName); the tests hold it to these scans.

#include <cstddef>
#include <string_view>

#include "model/Theory.h"

namespace velmora::reference {

inline int IndexOfName(const TArgs& args, std::string_view name) {
    for (std::size_t i = 0; i < args.Count(); ++i) {
        if (args[i]->Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The position of the argument with the same name as `arg`, that is of
// `arg` itself, since names are unique within a theory.
inline int IndexOfArg(const TArgs& args, const TArg& arg) {
    return IndexOfName(args, arg.Name);
}

} // namespace velmora::reference
