#pragma once

// One place that names the coroutine library: some standard libraries still ship it only as
// <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Orchardine::Platform::co
{
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Orchardine::Platform::co
#else
#include <experimental/coroutine>
namespace Orchardine::Platform::co
{
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Orchardine::Platform::co
#endif
