#!/usr/bin/env bash
# The game may include only platform.h, its own headers and the standard library.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(grep -HnE '^\s*#\s*include\s*[<"]' game/*.cpp game/*.h 2>/dev/null |
  grep -vE '#\s*include\s*"(platform\.h|[a-z_]+\.h)"' |
  grep -vE '#\s*include\s*<(algorithm|array|cstdint|cstdio|cstdlib|cstring|deque|string|vector|cmath|climits|utility)>' || true)
own=$(grep -HnE '#\s*include\s*"[a-z_]+\.h"' game/*.cpp game/*.h 2>/dev/null |
  sed -E 's/.*#\s*include\s*"([a-z_]+\.h)".*/\1/' | sort -u |
  while read -r h; do [ "$h" = platform.h ] || [ -f "game/$h" ] || echo "$h"; done)
if [ -n "$bad$own" ]; then
  echo "game/ includes more than platform.h and the standard library:"
  [ -n "$bad" ] && echo "$bad"
  [ -n "$own" ] && echo "not a game header: $own"
  exit 1
fi
