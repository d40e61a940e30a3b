#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches the Debian source packages of tools/web/sources.lock into the browser build's cache and
# unpacks them with Debian's patches applied: $BIBO_WEB_CACHE/sources/<package>_<version>/.
# apt runs on a configuration of its own in the cache (no root needed, the system's lists stay as
# they are), with deb-src entries for the Debian suites this machine already uses. apt checks every
# file against the suite's signed Sources index, and dpkg-source checks it against the .dsc.
#   bash tools/web/fetch-sources.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d" "$cache/downloads" \
         "$cache/sources"
apt_opts=(-o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::archives=$apt_dir/archives"
          -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoDropPrivs=true")

# deb-src twins of the configured "deb" entries for this release's suites (deb822 and one-line forms).
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$codename" ] || die "cannot tell the Debian release from /etc/os-release"
python3 - "$codename" >"$apt_dir/sources.list.d/debian-src.sources" <<'EOF'
import glob, re, sys
codename = sys.argv[1]
entries = []  # (uris, suites, components, signed_by)
def keep(suites):
    return [s for s in suites if s == codename or s.startswith(codename + "-")]
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        suites = keep(fields.get("suites", "").split())
        if suites:
            entries.append((fields.get("uris", ""), suites, fields.get("components", "main"), fields.get("signed-by", "")))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[(?P<opts>[^\]]*)\]\s+)?(?P<uri>\S+)\s+(?P<suite>\S+)\s+(?P<comps>.+)", line.split("#")[0])
        if not m or not keep([m["suite"]]):
            continue
        signed = re.search(r"signed-by=(\S+)", m["opts"] or "")
        entries.append((m["uri"], [m["suite"]], m["comps"].strip(), signed.group(1) if signed else ""))
if not entries:
    sys.exit(f"no Debian {codename} suites are configured in /etc/apt")
for uris, suites, comps, signed in entries:
    print("Types: deb-src")
    print("URIs: " + uris)
    print("Suites: " + " ".join(suites))
    print("Components: " + comps)
    if signed:
        print("Signed-By: " + signed)
    print()
EOF

log "updating the source index in $apt_dir"
apt-get "${apt_opts[@]}" -q update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; die "apt-get update failed"; }

while read -r name version; do
  dest="$cache/sources/${name}_${version}"
  [ -f "$dest/.unpacked" ] && continue
  served="$(apt-cache "${apt_opts[@]}" showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -uV | tr '\n' ' ')"
  case " $served " in
    *" $version "*) ;;
    *) die "$name $version is no longer served (the suites have: ${served:-nothing}); check its changes and update tools/web/sources.lock" ;;
  esac
  log "fetching $name $version"
  (cd "$cache/downloads" && apt-get "${apt_opts[@]}" -q source --download-only "$name=$version" >/dev/null) \
    || die "apt-get source $name=$version failed"
  dsc="$cache/downloads/${name}_${version#*:}.dsc"
  rm -rf "$dest"
  dpkg-source -q -x "$dsc" "$dest" >/dev/null 2>"$cache/downloads/${name}.unpack.log" \
    || { cat "$cache/downloads/${name}.unpack.log" >&2; die "dpkg-source could not unpack $dsc"; }
  touch "$dest/.unpacked"
done < <(grep -v '^\s*#' "$here/sources.lock" | grep -v '^\s*$')
# dpkg-source leaves links to the original tarballs beside what it unpacked.
find "$cache/sources" -maxdepth 1 ! -type d -delete
log "sources ready in $cache/sources"
