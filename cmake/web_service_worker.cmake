# Writes the page's service worker from its template (cmake -P): the list of files it keeps, and a
# version that is a digest of those files and the template, so that it changes with any of them.
#   -DPAGE_DIR=folder of the page  -DPAGE_FILES=file|file|...  -DTEMPLATE=service-worker.js.in
string(REPLACE "|" ";" files "${PAGE_FILES}")
file(SHA256 "${TEMPLATE}" template_sum)
set(digested "template ${template_sum}\n")
set(quoted "")
foreach(file IN LISTS files)
    list(APPEND quoted "'${file}'")
    if(file STREQUAL "./")
        continue()  # the same file as index.html
    endif()
    file(SHA256 "${PAGE_DIR}/${file}" sum)
    string(APPEND digested "${file} ${sum}\n")
endforeach()
string(SHA256 digest "${digested}")
string(SUBSTRING "${digest}" 0 16 PAGE_VERSION)
list(JOIN quoted ", " PAGE_FILES)
configure_file("${TEMPLATE}" "${PAGE_DIR}/service-worker.js" @ONLY)
