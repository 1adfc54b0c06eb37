// The value-or-error type that every fallible operation returns. The standard library's own where
// it has one; where it does not (clang 14 cannot compile this libstdc++'s, and the browser build's
// libc++ predates it) Debian's header-only tl::expected stands in with the same interface.
#pragma once

#include <version>

#if defined(__cpp_lib_expected)
#include <expected>
namespace tarvolin {
using std::expected;
using std::unexpected;
}  // namespace tarvolin
#else
#include <tl/expected.hpp>
namespace tl {
// As std::unexpected has: unexpected("text") then holds a pointer, not an array it cannot copy.
template <class E>
unexpected(E) -> unexpected<E>;
}  // namespace tl
namespace tarvolin {
using tl::expected;
using tl::unexpected;
}  // namespace tarvolin
#endif
