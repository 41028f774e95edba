#!/usr/bin/env bash
# Gets the browser build's test ready, for ./test: Debian's Chromium, the
# site built into BUILD/web (at -O1), and the test's npm packages (puppeteer-core, as
# pinned by tests/web/package-lock.json). Prints the site's folder.
# Usage: scripts/prepare-web-test.sh BUILD
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")
build=$(readlink -m "${1:?usage: $0 BUILD}")

# Node and npm may come from elsewhere than Debian; then they stay as they are.
packages=chromium
command -v node >/dev/null || packages+=" nodejs"
command -v npm >/dev/null || packages+=" npm"
BV_EXTRA_PACKAGES=$packages "$root/scripts/ensure-deps.sh" >&2
# -O1: the test plays a few turns; the optimiser's last passes cost more build time than they save.
BV_WEB_OPTIMIZE=-O1 BV_WEB_BUILD_DIR="$build/web/cmake" "$root/scripts/build-web.sh" "$build/web/site" >/dev/null

# npm ci starts from nothing each time; only a changed lock file needs it.
tests=$root/tests/web
stamp=$tests/node_modules/.installed-lock.json
if ! cmp -s "$tests/package-lock.json" "$stamp"; then
  echo "== Installing the browser test's npm packages" >&2
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >&2)
  cp "$tests/package-lock.json" "$stamp"
fi
echo "$build/web/site"
