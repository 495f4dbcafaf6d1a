local t = {
  [1] = function(...) return select("#", ...) end,
  s = [[long
string]], --[[ comment ]]
}
while true do break end
return t
