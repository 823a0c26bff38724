#!/usr/bin/env bash
# The example nginx site as nginx reads it: `nginx -t` on a main configuration that holds
# it, run as an unprivileged user, with a certificate made here in place of the site's
# example one and its ports moved to free ones on loopback (nginx -t binds them). A copy with one directive misspelt must fail, so a pass means nginx read
# the site. NGINX is the program (scripts/test passes Debian's); without one the test is
# skipped.
# Usage: proxy_config_test.sh [NGINX]
set -u
TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SKIPPED=77
nginx=${1:-${TOVEKIN_NGINX:-$(command -v nginx || true)}}
if [ -z "$nginx" ] || [ ! -x "$nginx" ]; then
  echo "SKIP: no nginx (scripts/test provides Debian's)"
  exit $SKIPPED
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/temp"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=levels.example.org \
  -keyout "$work/site.key" -out "$work/site.pem" 2>/dev/null || { echo "FAIL: no certificate"; exit 1; }
# nginx -t binds the site's addresses: ports 80 and 443 on every address become free
# ports on loopback (IPv6's only where the machine has it).
ports=$(python3 -c '
import socket
held = [socket.socket() for _ in range(2)]
for s in held: s.bind(("127.0.0.1", 0))
print(" ".join(str(s.getsockname()[1]) for s in held))')
read -r plain tls <<<"$ports"
if python3 -c 'import socket; socket.socket(socket.AF_INET6).bind(("::1", 0))' 2>/dev/null; then
  ipv6=(-e "s|listen \[::\]:80;|listen [::1]:$plain;|" -e "s|listen \[::\]:443 |listen [::1]:$tls |")
else
  ipv6=(-e "/listen \[::\]:/d")
fi
sed -e "s|/etc/ssl/certs/levels.example.org.pem|$work/site.pem|" \
    -e "s|/etc/ssl/private/levels.example.org.key|$work/site.key|" \
    -e "s|listen 80;|listen 127.0.0.1:$plain;|" -e "s|listen 443 |listen 127.0.0.1:$tls |" \
    "${ipv6[@]}" "$TOP/packaging/nginx-tovekin-server.conf" >"$work/site.conf"
if grep -E 'listen +(\[::\]:)?[0-9]+[ ;]' "$work/site.conf"; then
  echo "FAIL: a listen line of the site was not moved to loopback"
  exit 1
fi
# The same site with a directive nginx does not know.
sed 's/proxy_read_timeout/proxy_read_timeuot/' "$work/site.conf" >"$work/misspelt.conf"
for site in site misspelt; do
  cat >"$work/$site-main.conf" <<CONF
pid $work/nginx.pid;
error_log stderr;
events {}
http {
    access_log off;
    client_body_temp_path $work/temp/body;
    proxy_temp_path $work/temp/proxy;
    fastcgi_temp_path $work/temp/fastcgi;
    uwsgi_temp_path $work/temp/uwsgi;
    scgi_temp_path $work/temp/scgi;
    include $work/$site.conf;
}
CONF
done
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$work"
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
check() { "${run_as[@]}" "$nginx" -t -q -e stderr -p "$work" -c "$work/$1-main.conf" 2>&1; }

failures=0
if said=$(check site); then
  echo "the example site passes nginx -t"
else
  echo "FAIL: nginx -t on the example site:"
  printf '%s\n' "$said"
  failures=$((failures + 1))
fi
if said=$(check misspelt); then
  echo "FAIL: nginx -t passed a site with a misspelt directive"
  failures=$((failures + 1))
elif ! grep -q 'unknown directive "proxy_read_timeuot"' <<<"$said"; then
  echo "FAIL: nginx -t refused the misspelt site for another reason:"
  printf '%s\n' "$said"
  failures=$((failures + 1))
fi
exit $((failures > 0))
