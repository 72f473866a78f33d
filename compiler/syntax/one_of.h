// OneOf<T, Ts...>: T is one of Ts; selects a group of variants in a visitor.
#pragma once

#include <concepts>

namespace orvo {

template <class T, class... Ts>
concept OneOf = (std::same_as<T, Ts> || ...);

}  // namespace orvo
