local M = {}
function M.greet(name)
  return "hello " .. tostring(name)
end
for i = 1, 3 do M[i] = {i, i * 2.5, "x"} end
return M
