# Writes the site's service worker (cmake/web.cmake): TEMPLATE with the build's files, NAMES
# (separated by commas) relative to SITE, each with its SHA-256, and the build's version, a
# digest of that list.
string(REPLACE "," ";" NAMES "${NAMES}")
set(list "")
set(entries "")
foreach(name ${NAMES})
  file(SHA256 ${SITE}/${name} sha)
  string(APPEND list "${name} ${sha}\n")
  string(APPEND entries "\n  ['${name}', '${sha}'],")
endforeach()
string(SHA256 version "${list}")
string(SUBSTRING ${version} 0 16 BOOMVALE_SITE_VERSION)
set(BOOMVALE_SITE_FILES "${entries}\n")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
